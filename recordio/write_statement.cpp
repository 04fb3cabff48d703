#include "recordio/write_statement.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "recordio/fixed_text.h"
#include "recordio/number_layout.h"

namespace recordio {
namespace {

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

std::string_view kind_name(ItemKind kind) {
  switch (kind) {
    case ItemKind::text:
      return "a text";
    case ItemKind::integer:
      return "an integer";
    case ItemKind::real:
      return "a real";
  }
  return "an item";
}

// The kind of item an item descriptor (A, Iw, Fw.d) lays out.
ItemKind item_kind(Descriptor::Kind descriptor) {
  switch (descriptor) {
    case Descriptor::Kind::integer_item:
      return ItemKind::integer;
    case Descriptor::Kind::real_item:
      return ItemKind::real;
    default:
      return ItemKind::text;
  }
}

// Lays out `item` by its descriptor `d`, whose kind it has.
void append_item(std::string& out, const WriteItem& item, const Descriptor& d) {
  switch (item.kind()) {
    case ItemKind::text:
      append_text(out, item.text(), d.width);
      break;
    case ItemKind::integer:
      append_integer(out, item.integer(), d.width);
      break;
    case ItemKind::real:
      append_real_fixed(out, item.real(), d.width, d.decimals);
      break;
  }
}

// The next item for a descriptor that wants `kind`, or the reason there is
// none: the statement has run out of items, or the item is of another kind.
const WriteItem* take(std::span<const WriteItem> items, std::size_t& next, ItemKind kind,
                      std::string& reason) {
  if (next >= items.size()) {
    reason = "Write statement has fewer items than its format has item descriptors";
    return nullptr;
  }
  const WriteItem& item = items[next++];
  if (item.kind() != kind) {
    reason = concat({"Item ", std::to_string(next), " of the write statement is ", kind_name(item.kind()),
                     " where its format wants ", kind_name(kind)});
    return nullptr;
  }
  return &item;
}

}  // namespace

Status render_field_format(const FieldFormat& format, std::span<const WriteItem> items,
                           Advance advance, std::string& out) {
  out.clear();
  Columns columns(out);
  std::size_t next = 0;
  std::string reason;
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
      case Descriptor::Kind::text_item:
      case Descriptor::Kind::integer_item:
      case Descriptor::Kind::real_item: {
        const WriteItem* item = take(items, next, item_kind(d.kind), reason);
        if (item == nullptr) return Failure{reason};
        columns.field([&](std::string& s) { append_item(s, *item, d); });
        break;
      }
    }
  }
  if (next != items.size()) {
    return Failure{"Write statement has more items than its format has item descriptors"};
  }
  if (advance == Advance::no) columns.write_pending_blanks();
  return kDone;
}

Status render_free_form(std::span<const WriteItem> items, std::string& out) {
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
        return Failure{concat({"Item ", std::to_string(i + 1),
                               " of a free-form write is an integer: a free-form write takes texts "
                               "and reals only"})};
    }
    previous_was_text = is_text;
  }
  return kDone;
}

}  // namespace recordio
