/*
 * Formats the fields of one sound rule into the short texts of its row, with the labels looked up
 * for translation at each call.
 */
#include "dictionary/hanviet_rules_text.h"

#include "text/count_text.h"

#include <QCoreApplication>

#include <cstdio>

namespace tanviro::hanviet {

namespace {

QString rulesTr(const char *text)
{
    return QCoreApplication::translate("HanvietRules", text);
}

} // namespace

QString accuracyText(double accuracy)
{
    // snprintf cuts a longer result to fit the buffer and still ends it with a null.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * accuracy);
    return QString::fromLatin1(text);
}

bool accuracyIsHigh(double accuracy)
{
    return accuracy >= 0.8;
}

QString onsetLine(const HanvietRuleDTO &rule)
{
    return rulesTr("Onset: ") + rule.hvOnsets.join(QStringLiteral(", "));
}

QString rimeLine(const HanvietRuleDTO &rule)
{
    return rulesTr("Rime: ") + rule.hvRimes.join(QStringLiteral(", "));
}

// The first arg() fills %1 with the hits and the second %2 with the total, so translations must
// keep both markers.
QString corpusLine(const HanvietRuleDTO &rule)
{
    // The noun goes with the total: "37/42 hits", "0/1 hit".
    return countForm(rule.total, rulesTr("%1/%2 hit in corpus"), rulesTr("%1/%2 hits in corpus"))
        .arg(rule.hits)
        .arg(rule.total);
}

} // namespace tanviro::hanviet
