/*
 * Fetches the sound rules through the application's API and offers them as list rows. load()
 * starts the coroutine loading(), which waits for the reply, swaps the rules inside a model reset
 * and then announces the end. data() derives the texts from the stored record at each read, using
 * the helpers in the hanviet namespace, so no formatted text is kept.
 */
#include "dictionary/hanviet_rules_model.h"

#include "api/tanviro_api.h"
#include "dictionary/dictionary_fetch.h"
#include "dictionary/hanviet_rules_text.h"
#include "dictionary/installed_services.h"
#include "state/app_model.h"

namespace tanviro {

HanvietRulesModel::HanvietRulesModel(QObject *parent) : HanvietRulesModel(dictionary::installedApp(), parent)
{}

HanvietRulesModel::HanvietRulesModel(AppModel &app, QObject *parent) : QAbstractListModel(parent), m_app(&app)
{}

void HanvietRulesModel::load()
{
    // The coroutine runs on after the task object is dropped; nobody waits for its end here.
    [[maybe_unused]] auto task = loading();
}

QCoro::Task<void> HanvietRulesModel::loading()
{
    QPointer<HanvietRulesModel> self(this);
    // If the application state is already gone, no request is made and `loaded` keeps its value.
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    auto request = app->api().hanvietRules();
    auto settling = dictionary::settled(std::move(request), "the Sino-Vietnamese rules failed:");
    std::optional<std::vector<HanvietRuleDTO>> rules = co_await settling;
    // The model can be destroyed during the wait. Members may be touched only after this check,
    // since `this` would dangle.
    if (!self)
        co_return;
    beginResetModel();
    // A failed request gives no value, so it also clears rules from an earlier load.
    m_rules = rules.value_or(std::vector<HanvietRuleDTO>());
    endResetModel();
    m_loaded = true;
    // Sent after the reset and the flag, and on every completed load, because `count` notifies
    // through this signal too.
    Q_EMIT loadedChanged();
}

int HanvietRulesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HanvietRulesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex() has already held the row within 0 to count() - 1.
    const HanvietRuleDTO &rule = m_rules[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return rule.name;
    case HasAccuracyRole:
        return rule.accuracy.has_value();
    case AccuracyTextRole:
        return rule.accuracy ? hanviet::accuracyText(*rule.accuracy) : QString();
    case HighAccuracyRole:
        // Also false when there is no accuracy; HasAccuracyRole tells the two apart.
        return rule.accuracy && hanviet::accuracyIsHigh(*rule.accuracy);
    case OnsetLineRole:
        return hanviet::onsetLine(rule);
    case RimeLineRole:
        return hanviet::rimeLine(rule);
    case CorpusLineRole:
        return hanviet::corpusLine(rule);
    case AccessibleLabelRole: {
        // A missing accuracy adds no part, so the label has four parts instead of five and no
        // empty gap after the name.
        QStringList parts{rule.name};
        if (rule.accuracy)
            parts.append(hanviet::accuracyText(*rule.accuracy));
        parts << hanviet::onsetLine(rule) << hanviet::rimeLine(rule) << hanviet::corpusLine(rule);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> HanvietRulesModel::roleNames() const
{
    return {{NameRole, "name"},
            {HasAccuracyRole, "hasAccuracy"},
            {AccuracyTextRole, "accuracyText"},
            {HighAccuracyRole, "highAccuracy"},
            {OnsetLineRole, "onsetLine"},
            {RimeLineRole, "rimeLine"},
            {CorpusLineRole, "corpusLine"},
            {AccessibleLabelRole, "accessibleLabel"}};
}

} // namespace tanviro
