#include "recordio/write_statement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "recordio/fixed_text.h"
#include "recordio/format_layout.h"
#include "recordio/number_layout.h"

namespace recordio {
namespace {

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

// Why the item at `index` (0-based) cannot go with a descriptor that wants
// `kind`: the statement has run out of items, or the item is of another kind.
std::string mismatch(std::span<const WriteItem> items, std::size_t index, ItemKind kind) {
  if (index >= items.size()) return "Write statement has fewer items than its format has item descriptors";
  return concat({"Item ", std::to_string(index + 1), " of the write statement is ",
                 kind_name(items[index].kind()), " where its format wants ", kind_name(kind)});
}

// The longest output that descriptor `d` can write with `item`, or (for a
// move) the furthest it can move: together a bound on the statement's length.
std::size_t longest(const Descriptor& d, const WriteItem* item) {
  if (d.kind == Descriptor::Kind::literal) return d.literal.size();
  if (d.kind == Descriptor::Kind::text_item && d.width == 0) return item->text().size();
  return static_cast<std::size_t>(d.width);
}

using layout::blank;
using layout::kBlankReach;
using layout::put_literal;
using layout::put_text;
constexpr std::size_t kQuick = layout::kQuickLength;

}  // namespace

// The statement is laid out in one piece of `out`, sized first for the
// longest it can be. Its columns count from `origin`, where its output
// begins; `high` is the greatest column written and `target` where the next
// output goes. A move only sets the target; the blanks of a move to the right
// are written when output follows (columns already written keep their
// bytes); output after a move to the left overwrites what stands there and
// keeps whatever lies beyond it.
Status append_field_format_sized(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                                 std::string& out) {
  const std::span<const Descriptor> descriptors = format.descriptors();
  std::size_t bound = 0;
  std::size_t next = 0;
  for (const Descriptor& d : descriptors) {
    const WriteItem* item = nullptr;
    if (d.kind == Descriptor::Kind::text_item || d.kind == Descriptor::Kind::integer_item ||
        d.kind == Descriptor::Kind::real_item) {
      const ItemKind kind = item_kind(d.kind);
      if (next >= items.size() || items[next].kind() != kind) return Failure{mismatch(items, next, kind)};
      item = &items[next++];
    }
    bound += longest(d, item);
  }
  if (next != items.size())
    return Failure{"Write statement has more items than its format has item descriptors"};

  const std::size_t origin = out.size();
  out.resize(origin + bound);
  char* const base = out.data() + origin;
  std::size_t high = 0;
  std::size_t target = 0;
  const auto blanks_up_to_target = [&] {
    if (target > high) {
      std::memset(base + high, ' ', target - high);
      high = target;
    }
  };
  next = 0;
  for (const Descriptor& d : descriptors) {
    char* const at = base + target;
    switch (d.kind) {
      case Descriptor::Kind::skip:
        target += static_cast<std::size_t>(d.width);
        // Without a record end to come, the blanks of nX are written now: a
        // later move to the left overwrites them, it does not take them back.
        if (advance == Advance::no) blanks_up_to_target();
        continue;
      case Descriptor::Kind::tab:
        target = static_cast<std::size_t>(d.width) - 1;
        continue;
      case Descriptor::Kind::literal:
        blanks_up_to_target();
        target += put_literal(at, d.literal);
        break;
      case Descriptor::Kind::text_item:
        blanks_up_to_target();
        target += put_text(at, items[next++].text(), d.width);
        break;
      case Descriptor::Kind::integer_item:
        blanks_up_to_target();
        put_integer(at, items[next++].integer(), d.width);
        target += static_cast<std::size_t>(d.width);
        break;
      case Descriptor::Kind::real_item:
        blanks_up_to_target();
        put_real_fixed(at, items[next++].real(), d.width, d.decimals);
        target += static_cast<std::size_t>(d.width);
        break;
    }
    high = std::max(high, target);
  }
  if (advance == Advance::no) blanks_up_to_target();
  out.resize(origin + high);
  return kDone;
}

// The common statement, short enough for a buffer on the stack: laid out
// there in one pass, then appended to `out` in one piece. Columns, moves and
// the order of the checks are those of append_field_format_sized, which
// takes over (from the start) as soon as a field could reach past the
// buffer.
Status append_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out) {
  // The slack after kQuick takes the whole words of the last blanks.
  char base[kQuick + kBlankReach];
  std::size_t high = 0;
  std::size_t target = 0;
  std::size_t next = 0;
  const auto blanks_up_to_target = [&] {
    if (target > high) {
      blank(base + high, target - high, true);
      high = target;
    }
  };
  const std::size_t count = items.size();
  for (const Descriptor& d : format.descriptors()) {
    const auto width = static_cast<std::size_t>(d.width);
    switch (d.kind) {
      case Descriptor::Kind::skip:
        target += width;
        if (target > kQuick) return append_field_format_sized(format, items, advance, out);
        // Without a record end to come, the blanks of nX are written now: a
        // later move to the left overwrites them, it does not take them back.
        if (advance == Advance::no) blanks_up_to_target();
        continue;
      case Descriptor::Kind::tab:
        target = width - 1;
        continue;
      case Descriptor::Kind::literal:
        if (target + d.literal.size() > kQuick) return append_field_format_sized(format, items, advance, out);
        blanks_up_to_target();
        target += put_literal(base + target, d.literal);
        break;
      case Descriptor::Kind::text_item: {
        if (next >= count || items[next].kind() != ItemKind::text) {
          return Failure{mismatch(items, next, ItemKind::text)};
        }
        const std::string_view text = items[next++].text();
        const std::size_t length = width == 0 ? text.size() : width;
        if (target + length > kQuick) return append_field_format_sized(format, items, advance, out);
        blanks_up_to_target();
        put_text(base + target, text, d.width);
        target += length;
        break;
      }
      case Descriptor::Kind::integer_item:
        if (next >= count || items[next].kind() != ItemKind::integer) {
          return Failure{mismatch(items, next, ItemKind::integer)};
        }
        if (target + width > kQuick) return append_field_format_sized(format, items, advance, out);
        blanks_up_to_target();
        blank(base + target, width, target + width >= high);
        put_integer(base + target, items[next++].integer(), d.width, true);
        target += width;
        break;
      case Descriptor::Kind::real_item:
        if (next >= count || items[next].kind() != ItemKind::real) {
          return Failure{mismatch(items, next, ItemKind::real)};
        }
        if (target + width > kQuick) return append_field_format_sized(format, items, advance, out);
        blanks_up_to_target();
        blank(base + target, width, target + width >= high);
        put_real_fixed(base + target, items[next++].real(), d.width, d.decimals, true);
        target += width;
        break;
    }
    if (target > high) high = target;
  }
  if (next != items.size())
    return Failure{"Write statement has more items than its format has item descriptors"};
  if (advance == Advance::no) {
    if (target > kQuick) return append_field_format_sized(format, items, advance, out);
    blanks_up_to_target();
  }
  out.append(base, high);
  return kDone;
}

Status render_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out) {
  out.clear();
  return append_field_format(format, items, advance, out);
}

Status append_free_form(std::span<const WriteItem> items, std::string& out) {
  if (items.size() == 1 && items[0].kind() == ItemKind::real) {  // an energy record of the deck
    out.push_back(' ');
    append_real_free(out, items[0].real());
    return kDone;
  }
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
