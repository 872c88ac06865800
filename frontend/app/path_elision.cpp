#include "app/path_elision.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace tolv::front {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

bool fits(const QString& text, const QFontMetrics& metrics, int width) {
  return metrics.horizontalAdvance(text) <= width;
}

}  // namespace

QString elide_path(const QString& path, const QFontMetrics& metrics, int width) {
  if (fits(path, metrics, width)) return path;
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) {
    // A bare name; blanks that indent it (a folder's depth) stay.
    qsizetype indent = 0;
    while (indent < path.size() && path[indent] == u' ') ++indent;
    const QString blanks = path.left(indent);
    return blanks + metrics.elidedText(path.mid(indent), Qt::ElideMiddle,
                                       width - metrics.horizontalAdvance(blanks));
  }
  const QString folder = path.left(slash);
  const QString tail = kEllipsis + path.mid(slash);  // "…/name"
  // As much of the folder's start as fits before the file name.
  for (qsizetype keep = folder.size() - 1; keep > 0; --keep) {
    const QString candidate = folder.left(keep) + tail;
    if (fits(candidate, metrics, width)) return candidate;
  }
  if (fits(tail, metrics, width)) return tail;
  return metrics.elidedText(path.mid(slash + 1), Qt::ElideMiddle, width);
}

QString PathElidingDelegate::shown_text(const QAbstractItemView& view, const QModelIndex& index) const {
  QStyleOptionViewItem option;
  option.initFrom(view.viewport());
  option.widget = &view;
  option.font = view.font();
  option.fontMetrics = QFontMetrics(view.font());
  option.rect = view.visualRect(index);
  initStyleOption(&option, index);
  return option.text;
}

void PathElidingDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
  // The style draws an entry's text inside a margin on either side.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
  const int width = option->rect.width() - 2 * margin;
  // Sizing asks without a row to fit; the text stays whole then.
  if (width > 0) option->text = elide_path(option->text, option->fontMetrics, width);
}

}  // namespace tolv::front
