#pragma once

#include "passive/passive_config.h"
#include "passive/passive_preview.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;
class CardImageCache;
class Clock;
class JapaneseTTS;
class PassiveNotifier;

// The passive learning settings screen's state: its own copy of the stored
// passive settings, loaded once when the screen is made (the defaults when
// nothing readable is stored) and never reloaded while it lives. Each edit
// saves the whole record at once (so the running panel follows it through
// the store's change notice); opening and closing the screen write nothing.
// The controls read the properties and write only through the setters, so a
// stored value outside a control's choices stays as it is until that control
// is used. GUI thread only.
class PassiveSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cardsEnabled READ cardsEnabled WRITE setCardsEnabled NOTIFY configChanged)
    Q_PROPERTY(int intervalIndex READ intervalIndex WRITE setIntervalIndex NOTIFY configChanged)
    Q_PROPERTY(int dailyCap READ dailyCap WRITE setDailyCap NOTIFY configChanged)
    Q_PROPERTY(int startHour READ startHour WRITE setStartHour NOTIFY configChanged)
    Q_PROPERTY(int endHour READ endHour WRITE setEndHour NOTIFY configChanged)
    Q_PROPERTY(bool quizMode READ quizMode WRITE setQuizMode NOTIFY configChanged)
    Q_PROPERTY(int quizChoices READ quizChoices WRITE setQuizChoices NOTIFY configChanged)
    Q_PROPERTY(bool includeImage READ includeImage WRITE setIncludeImage NOTIFY configChanged)
    Q_PROPERTY(bool includeHanViet READ includeHanViet WRITE setIncludeHanViet NOTIFY configChanged)
    Q_PROPERTY(bool includeExample READ includeExample WRITE setIncludeExample NOTIFY configChanged)
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY configChanged)
    Q_PROPERTY(int positionIndex READ positionIndex WRITE setPositionIndex NOTIFY configChanged)
    Q_PROPERTY(int dwellIndex READ dwellIndex WRITE setDwellIndex NOTIFY configChanged)
    Q_PROPERTY(int dwellSeconds READ dwellSeconds NOTIFY configChanged)
    Q_PROPERTY(QStringList intervalLabels READ intervalLabels CONSTANT)
    Q_PROPERTY(QStringList dwellLabels READ dwellLabels CONSTANT)
    Q_PROPERTY(QStringList positionLabels READ positionLabels CONSTANT)
    Q_PROPERTY(bool notifAuthorized READ notifAuthorized NOTIFY notifAuthorizedChanged)
    Q_PROPERTY(tanviro::PassivePreview *preview READ preview CONSTANT)

public:
    // On the screen environment's application state, clock, notifier, speech
    // engine and card image cache.
    explicit PassiveSettingsModel(QObject *parent = nullptr);
    // `app`, `clock`, and those of the rest that are given, must outlive the model.
    PassiveSettingsModel(AppModel &app, Clock &clock, PassiveNotifier *notifier, JapaneseTTS *tts,
                         CardImageCache *images, QObject *parent = nullptr);
    ~PassiveSettingsModel() override;

    const PassiveConfig &config() const { return m_config; }
    PassivePreview *preview() { return &m_preview; }

    bool cardsEnabled() const { return m_config.enabled; }
    // The pace's place among the presets; -1 when the stored pace is none of them.
    int intervalIndex() const;
    int dailyCap() const { return int(m_config.dailyCap); }
    int startHour() const { return int(m_config.startHour); }
    int endHour() const { return int(m_config.endHour); }
    bool quizMode() const { return m_config.quizMode; }
    int quizChoices() const { return int(m_config.quizChoices); }
    bool includeImage() const { return m_config.includeImage; }
    bool includeHanViet() const { return m_config.includeHanViet; }
    bool includeExample() const { return m_config.includeExample; }
    bool soundEnabled() const { return m_config.soundEnabled; }
    int positionIndex() const;
    int dwellIndex() const;
    int dwellSeconds() const { return int(m_config.dwellSeconds); }
    static QStringList intervalLabels();
    static QStringList dwellLabels();
    static QStringList positionLabels();
    bool notifAuthorized() const { return m_notifAuthorized; }

    // One per control: each change saves the whole record once.
    void setCardsEnabled(bool on);
    void setIntervalIndex(int index);
    void setDailyCap(int cap);
    void setStartHour(int hour);
    void setEndHour(int hour);
    void setQuizMode(bool on);
    void setQuizChoices(int count);
    void setIncludeImage(bool on);
    void setIncludeHanViet(bool on);
    void setIncludeExample(bool on);
    void setSoundEnabled(bool on);
    void setPositionIndex(int index);
    void setDwellIndex(int index);

    // What the screen does when it appears: checks the notification permission.
    Q_INVOKABLE void appear();
    QCoro::Task<void> appearSteps();
    // Asks whether notifications are allowed, and when not, asks for them.
    QCoro::Task<void> checkPermission();

Q_SIGNALS:
    void configChanged();
    void notifAuthorizedChanged();

private:
    // Sets one field; saves and tells only when it changed.
    template <typename Value> void set(Value PassiveConfig::*field, Value value);

    AppModel &m_app;
    PassiveNotifier *m_notifier;
    PassiveConfig m_config;
    bool m_notifAuthorized = true;
    PassivePreview m_preview; // reads m_config
};

} // namespace tanviro
