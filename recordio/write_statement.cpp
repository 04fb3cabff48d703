#include "recordio/write_statement.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <string>

#include "recordio/fixed_text.h"
#include "recordio/number_layout.h"

namespace recordio {
namespace {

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

// Why the item at `index` (0-based) cannot go with a descriptor that wants
// `kind`: the statement has run out of items, or the item is of another kind.
std::string mismatch(std::span<const WriteItem> items, std::size_t index, ItemKind kind) {
  if (index >= items.size()) return "Write statement has fewer items than its format has item descriptors";
  return concat({"Item ", std::to_string(index + 1), " of the write statement is ", kind_name(items[index].kind()),
                 " where its format wants ", kind_name(kind)});
}

}  // namespace

// The columns of the statement count from `origin`, where its output begins
// in `out`; out.size() is always the greatest column written. `target` is
// where the next output goes: a move only sets it, and the blanks of a move
// to the right are written when output follows (columns already written keep
// their bytes); output after a move to the left overwrites what stands there
// and keeps whatever lies beyond it.
Status append_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out) {
  const std::size_t origin = out.size();
  std::size_t target = origin;
  std::size_t next = 0;
  for (const Descriptor& d : format.descriptors()) {
    const WriteItem* item = nullptr;
    switch (d.kind) {
      case Descriptor::Kind::skip:
        target += static_cast<std::size_t>(d.width);
        // Without a record end to come, the blanks of nX are written now: a
        // later move to the left overwrites them, it does not take them back.
        if (advance == Advance::no && target > out.size()) out.append(target - out.size(), ' ');
        continue;
      case Descriptor::Kind::tab:
        target = origin + static_cast<std::size_t>(d.width) - 1;
        continue;
      case Descriptor::Kind::literal:
        break;
      case Descriptor::Kind::text_item:
      case Descriptor::Kind::integer_item:
      case Descriptor::Kind::real_item: {
        const ItemKind kind = item_kind(d.kind);
        if (next >= items.size() || items[next].kind() != kind) {
          std::string reason = mismatch(items, next, kind);
          out.resize(origin);  // nothing of a failed statement stays
          return Failure{std::move(reason)};
        }
        item = &items[next++];
        break;
      }
    }
    const std::size_t end = out.size();
    if (target > end) out.append(target - end, ' ');
    if (item == nullptr) {
      append_literal(out, d.literal);
    } else {
      append_item(out, *item, d);
    }
    if (target < end) {
      // A move to the left: the field just appended overwrites what stands
      // at the target, and whatever lies beyond the field stays.
      const std::size_t length = out.size() - end;
      std::memmove(out.data() + target, out.data() + end, length);
      out.resize(std::max(end, target + length));
      target += length;
    } else {
      target = out.size();
    }
  }
  if (next != items.size()) {
    out.resize(origin);
    return Failure{"Write statement has more items than its format has item descriptors"};
  }
  if (advance == Advance::no && target > out.size()) out.append(target - out.size(), ' ');
  return kDone;
}

Status render_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out) {
  out.clear();
  return append_field_format(format, items, advance, out);
}

Status append_free_form(std::span<const WriteItem> items, std::string& out) {
  const std::size_t origin = out.size();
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
        out.resize(origin);  // nothing of a failed statement stays
        return Failure{concat({"Item ", std::to_string(i + 1),
                               " of a free-form write is an integer: a free-form write takes texts "
                               "and reals only"})};
    }
    previous_was_text = is_text;
  }
  return kDone;
}

Status render_free_form(std::span<const WriteItem> items, std::string& out) {
  out.clear();
  return append_free_form(items, out);
}

}  // namespace recordio
