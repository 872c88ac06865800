/*
 * Builds the graph titles by appending pieces to a text held to the title length. Before a piece
 * is added, the current length decides whether it still has room, so a long output name costs list
 * numbers rather than an overflow.
 */
#include "graphs/graph_titles.h"

#include <algorithm>
#include <string>

#include "format/record_format.h"
#include "graphs/graph_list.h"

namespace tolv {

namespace {

class TitleBuilder {
 public:
  explicit TitleBuilder(std::string text) : text_(std::move(text)) { cut(); }

  int length() const { return static_cast<int>(GraphTitle(text_).trimmed().size()); }
  // Appends to the title without its trailing blanks; what passes the
  // 90 characters is lost.
  void append(std::string_view more) {
    text_ = std::string(GraphTitle(text_).trimmed()) + std::string(more);
    cut();
  }
  void append_number(int n) { append(format_record("(I3, \",\")", {n})); }
  GraphTitle title() const { return GraphTitle(text_); }

 private:
  void cut() {
    if (text_.size() > kGraphTitleLength) text_.resize(kGraphTitleLength);
  }
  std::string text_;
};

std::string leading(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

GraphTitle moment_graph_title(const Analysis& a) {
  // 9 characters of label and 81 of name fill the title exactly; a name that long pushes out the
  // words after it.
  TitleBuilder t("Outfile: " + leading(a.files.out_name.trimmed(), 81) + " for Data Sets:");
  // Each number adds four characters. A 20-character name starts at 44, so four sets bring it to
  // 60 and the rest are dropped.
  for (int i = 1; i <= graph_list_count(a); ++i)
    if (t.length() < 59) t.append_number(graph_list_item(a, i));
  return t.title();
}

GraphTitle species_graph_title(const Analysis& a, int ds) {
  TitleBuilder t(" Outfile: " + leading(a.files.out_name.trimmed(), 80) + " For Data Set:");
  if (t.length() < 77) t.append_number(ds);
  if (t.length() < 59) t.append("  Species #");
  for (int i = 1; i <= graph_list_count(a); ++i)
    if (t.length() <= 70) t.append_number(graph_list_item(a, i));
  return t.title();
}

// The fixed 50-character field is what the "Graphing" lines cut back out of the subtitle.
GraphTitle graph_subtitle(std::string_view text) { return GraphTitle(FixedText<50>(text).full()); }

}  // namespace tolv
