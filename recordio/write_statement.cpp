#include "recordio/write_statement.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "recordio/number_layout.h"

namespace recordio {
namespace {

// The tool's formats and item lists are fixed in its source, so a mismatch is
// a fault of the program itself, not of its input: stop at once and loudly.
[[noreturn]] void programming_error(const char* what) {
  std::fprintf(stderr, "velmor: write statement does not match its format: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

// The columns of one write statement over its own output `out`. The write
// position and the pending move are byte offsets into `out`; out.size() is the
// greatest column written so far.
class Columns {
 public:
  explicit Columns(std::string& out) : out_(out) {}

  void move_right(int columns) { target_ += static_cast<std::size_t>(columns); }
  void move_to(int column) { target_ = static_cast<std::size_t>(column - 1); }

  // Lays out one field at the pending position: `append` adds the field's
  // bytes at the end of `out`; when the position lies before the end (after a
  // move to the left), the bytes are moved there and overwrite what stood
  // there, keeping whatever lies beyond them.
  template <typename Append>
  void field(Append&& append) {
    settle();
    const std::size_t end = out_.size();
    append(out_);
    const std::size_t length = out_.size() - end;
    if (position_ != end) {
      std::copy(out_.begin() + static_cast<std::ptrdiff_t>(end), out_.end(),
                out_.begin() + static_cast<std::ptrdiff_t>(position_));
      out_.resize(std::max(end, position_ + length));
    }
    position_ += length;
    target_ = position_;
  }

  // A non-advancing statement writes the blanks of a trailing move to the
  // right; columns it has already written keep their bytes.
  void write_pending_blanks() {
    if (target_ > out_.size()) out_.append(target_ - out_.size(), ' ');
  }

 private:
  void settle() {
    write_pending_blanks();
    position_ = target_;
  }

  std::string& out_;
  std::size_t position_ = 0;
  std::size_t target_ = 0;
};

void append_literal(std::string& out, std::string_view quoted) {
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    out.push_back(quoted[i]);
    if (quoted[i] == '\'') ++i;  // '' stands for one apostrophe
  }
}

void append_text(std::string& out, std::string_view text, int width) {
  if (width == 0) {
    out.append(text);
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  if (w >= text.size()) {
    out.append(w - text.size(), ' ');
    out.append(text);
  } else {
    out.append(text.substr(0, w));
  }
}

const WriteItem& take(std::span<const WriteItem> items, std::size_t& next, ItemKind kind) {
  if (next >= items.size()) programming_error("fewer items than item descriptors");
  const WriteItem& item = items[next++];
  if (item.kind() != kind) programming_error("an item's kind differs from its descriptor's");
  return item;
}

}  // namespace

void render_field_format(const FieldFormat& format, std::span<const WriteItem> items,
                         Advance advance, std::string& out) {
  out.clear();
  Columns columns(out);
  std::size_t next = 0;
  for (const Descriptor& d : format.descriptors()) {
    switch (d.kind) {
      case Descriptor::Kind::skip:
        columns.move_right(d.width);
        // Without a record end to come, the blanks of nX are written now: a
        // later move to the left overwrites them, it does not take them back.
        if (advance == Advance::no) columns.write_pending_blanks();
        break;
      case Descriptor::Kind::tab:
        columns.move_to(d.width);
        break;
      case Descriptor::Kind::literal:
        columns.field([&](std::string& s) { append_literal(s, d.literal); });
        break;
      case Descriptor::Kind::text_item: {
        const std::string_view text = take(items, next, ItemKind::text).text();
        columns.field([&](std::string& s) { append_text(s, text, d.width); });
        break;
      }
      case Descriptor::Kind::integer_item: {
        const std::int32_t value = take(items, next, ItemKind::integer).integer();
        columns.field([&](std::string& s) { append_integer(s, value, d.width); });
        break;
      }
      case Descriptor::Kind::real_item: {
        const float value = take(items, next, ItemKind::real).real();
        columns.field([&](std::string& s) { append_real_fixed(s, value, d.width, d.decimals); });
        break;
      }
    }
  }
  if (next != items.size()) programming_error("more items than item descriptors");
  if (advance == Advance::no) columns.write_pending_blanks();
}

void render_free_form(std::span<const WriteItem> items, std::string& out) {
  out.clear();
  out.push_back(' ');
  bool previous_was_text = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const WriteItem& item = items[i];
    const bool is_text = item.kind() == ItemKind::text;
    if (i > 0 && !(previous_was_text && is_text)) out.push_back(' ');
    switch (item.kind()) {
      case ItemKind::text:
        out.append(item.text());
        break;
      case ItemKind::real:
        append_real_free(out, item.real());
        break;
      case ItemKind::integer:
        programming_error("a free-form write takes texts and reals only");
    }
    previous_was_text = is_text;
  }
}

}  // namespace recordio
