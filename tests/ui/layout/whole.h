#pragma once

#include <QVariantList>
#include <QVariantMap>

class QQuickWindow;

namespace tanviro::layout {

// The findings of the rules that keep what a page shows whole, each switched
// on by its entry in `rules`:
// - "sideways" (true): a card or pane lying past the left or right edge of a
//   view that scrolls sideways, unless that view is one of "strips" (object
//   names of views whose screen makes them scroll sideways);
// - "figuresWhole" (true): an elided or cut text that holds a digit;
//   "textsWhole" (true): any elided or cut text, unless it or one of its
//   ancestors is named in "elisions";
// - "words" (true): a shown text that ends a line inside a word of Latin
//   letters or digits, or whose such word runs past its width (layout/words.h);
// - "tileRows" (row name to name prefix): the names of one row of tiles
//   (texts whose object name starts with the prefix) drawn at sizes more
//   than 1 px apart;
// - "fitPictures" (object names): a picture drawn with a crop fill;
// - "inView" (object names): a named item not shown whole in the window as
//   its views stand, without scrolling them;
// - "inViewOrScrollBar" (object names): the same, unless the view that cuts
//   the item draws its vertical scroll bar.
// The findings have the probe's form: `rule`, `name`, `within`, `figure`.
QVariantList wholeFindings(QQuickWindow *window, const QVariantMap &rules);

} // namespace tanviro::layout
