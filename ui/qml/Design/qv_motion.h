#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The motion tokens: the springs, each an easing curve with its duration in
// milliseconds. `reduceMotion` is set once by the window from the desktop's
// setting; the entrance, lift and ring read it.
class QVMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve gentle READ gentle CONSTANT)
    Q_PROPERTY(int gentleDuration READ gentleDuration CONSTANT)
    Q_PROPERTY(QEasingCurve snappy READ snappy CONSTANT)
    Q_PROPERTY(int snappyDuration READ snappyDuration CONSTANT)
    Q_PROPERTY(QEasingCurve cardSwap READ cardSwap CONSTANT)
    Q_PROPERTY(int cardSwapDuration READ cardSwapDuration CONSTANT)
    // A card replaced by the next one: in from the trailing edge, out to the leading.
    Q_PROPERTY(QEasingCurve cardSlide READ cardSlide CONSTANT)
    Q_PROPERTY(int cardSlideDuration READ cardSlideDuration CONSTANT)
    Q_PROPERTY(QEasingCurve flip READ flip CONSTANT)
    Q_PROPERTY(int flipDuration READ flipDuration CONSTANT)
    Q_PROPERTY(QEasingCurve tactile READ tactile CONSTANT)
    Q_PROPERTY(int tactileDuration READ tactileDuration CONSTANT)
    // The ease-in-out fade of a screen's change of phase.
    Q_PROPERTY(int phaseDuration READ phaseDuration CONSTANT)
    // The ease-in-out move of a card that a selection opens or closes.
    Q_PROPERTY(int selectionDuration READ selectionDuration CONSTANT)
    // The ease-out of a border that turns to flag a wrong answer, and back.
    Q_PROPERTY(int flashDuration READ flashDuration CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    explicit QVMotion(QObject *parent = nullptr);

    QEasingCurve gentle() const;
    int gentleDuration() const;
    QEasingCurve snappy() const;
    int snappyDuration() const;
    QEasingCurve cardSwap() const;
    int cardSwapDuration() const;
    QEasingCurve cardSlide() const;
    int cardSlideDuration() const;
    QEasingCurve flip() const;
    int flipDuration() const;
    QEasingCurve tactile() const;
    int tactileDuration() const;
    int phaseDuration() const { return 200; }
    int selectionDuration() const { return 150; }
    int flashDuration() const { return 150; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);

Q_SIGNALS:
    void reduceMotionChanged();

private:
    bool m_reduceMotion = false;
};

} // namespace tanviro
