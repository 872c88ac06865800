// Showing a file path in a list too narrow for it: the middle of its folders
// gives way, so that the file name, which tells one entry from the next,
// stays whole.
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QFontMetrics;

namespace tolv::front {

// PATH shortened to WIDTH pixels of METRICS: unchanged when it fits; else the
// start of its folder, "…" and "/" with the whole file name; a file name too
// wide by itself loses its own middle.
QString elide_path(const QString& path, const QFontMetrics& metrics, int width);

// Draws a list's entries through elide_path.  The entries themselves keep
// their texts; only what is painted is shortened.
class PathElidingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The text the entry at INDEX shows in VIEW as the view is laid out now.
  QString shown_text(const QAbstractItemView& view, const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace tolv::front
