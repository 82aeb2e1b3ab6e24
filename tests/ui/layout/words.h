#pragma once

#include <QString>

class QQuickItem;

namespace tanviro::layout {

// Where a shown text breaks a word: a line that ends inside a word of Latin
// letters or digits (English, Vietnamese, a figure), or such a word that runs
// past the text's width. The text is laid out again as its item lays it out
// (its font at the size drawn, its width less the padding, its wrap mode and
// format); one laid out again in another count of lines than the item shows
// is named as a text that cannot be judged. Japanese breaks between its
// characters, and a file path, address or e-mail address anywhere, as they
// may. Empty when every word stands whole on its line.
QString brokenWord(const QQuickItem *text);

} // namespace tanviro::layout
