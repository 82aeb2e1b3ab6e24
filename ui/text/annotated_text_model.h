#pragma once

#include "text/annotated_token_list.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;
class CardSpeaker;

// The annotated text view's state: the text sent to the service's annotation,
// the tokens of the last answer, the selected chip (by position) and the
// loading and failure states; speech and saving of a token. It starts loading,
// keeps its tokens when a request fails, and writes a reply only while it
// lives. The meaning shown and saved is always the Vietnamese one.
// GUI thread only.
class AnnotatedTextModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(tanviro::AnnotatedTokenList *tokens READ tokens CONSTANT)
    // The selected chip's position, -1 for none.
    Q_PROPERTY(int selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // The detail card of the selected token, empty while the selection names
    // no token: surface, reading, level, rootForm, hanViet, meaning (empty
    // texts where the card has no row) and savable.
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY detailChanged)
    // Whether the notebook holds the selected token as a word.
    Q_PROPERTY(bool detailSaved READ detailSaved NOTIFY detailChanged)

public:
    // On the screen environment the application installed.
    explicit AnnotatedTextModel(QObject *parent = nullptr);
    // `app` and `speaker` must outlive the model.
    AnnotatedTextModel(AppModel &app, CardSpeaker &speaker, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    AnnotatedTokenList *tokens() { return &m_tokens; }
    int selected() const { return m_selected; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap detail() const;
    bool detailSaved() const;

    // Starts an annotation of the text; its reply lands only while the model
    // lives, and only when no later annotation started meanwhile.
    Q_INVOKABLE void load();
    // The same, awaitable.
    QCoro::Task<void> annotate();
    // A click on the chip at `position`: selects it, or clears the selection
    // when it is the selected one.
    Q_INVOKABLE void select(int position);
    // Speaks the token as its chip reads it (annotated::spokenText; nothing
    // outside the tokens).
    Q_INVOKABLE void speak(int position);
    // Saves the token as a word, or unsaves it (nothing outside the tokens
    // or for a token that cannot be saved).
    Q_INVOKABLE void toggleSave(int position);

Q_SIGNALS:
    void textChanged();
    void selectedChanged();
    void loadingChanged();
    void failedChanged();
    void detailChanged();

private:
    static QCoro::Task<void> annotation(QPointer<AnnotatedTextModel> guard, AppModel &app, QString text,
                                        quint64 generation);
    void setLoading(bool loading);
    void setFailed(bool failed);

    AppModel &m_app;
    CardSpeaker &m_speaker;
    QString m_text;
    QString m_tokensText; // the text the tokens were made from
    AnnotatedTokenList m_tokens;
    int m_selected = -1;
    bool m_loading = true;
    bool m_failed = false;
    quint64 m_generation = 0;
};

} // namespace tanviro
