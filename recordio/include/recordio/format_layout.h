// The layout of a field-format write statement in one piece of memory, and
// the same layout unrolled for a format known when the program is compiled
// (a CheckedFormat): no descriptor is looked at while the statement runs, so
// a statement written for every row of a table costs little more than its
// numbers.
//
// Both follow the same rules (record_io.h, write_formatted; field_format.h):
// columns count from the statement's own output; a move only sets where the
// next output goes, and the blanks of a move to the right are laid down when
// output follows; output after a move to the left overwrites what stands
// there. The unrolled layout takes the common statement only (every item of
// its descriptor's kind, the whole statement within kQuickLength bytes) and
// hands anything else to the general one, which gives the same bytes or the
// same failure.
#ifndef VELMOR_RECORDIO_FORMAT_LAYOUT_H_
#define VELMOR_RECORDIO_FORMAT_LAYOUT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "recordio/field_format.h"
#include "recordio/items.h"
#include "recordio/result.h"

namespace recordio {

// The general layout of one statement, appended to `out` (write_statement.cpp).
Status append_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out);
// The number fields, written in place (number_layout.h).
void put_real_fixed(char* field, float value, int width, int decimals, bool field_is_blank);
void put_integer(char* field, std::int32_t value, int width, bool field_is_blank);

namespace layout {

// The longest statement laid out on the stack; a longer one goes the general
// way, which sizes its memory first.
inline constexpr std::size_t kQuickLength = 1024;
// Blanks laid down in whole words: a field up to this wide is blanked by a
// few stores, without a call.
inline constexpr std::size_t kBlankWords = 4;
inline constexpr std::size_t kBlankReach = kBlankWords * sizeof(std::uint64_t);

// Fills `count` bytes at `at` with blanks. Where nothing after them has been
// written (`free_after`), up to kBlankReach bytes from `at` may be blanked,
// which must lie in the buffer.
inline void blank(char* at, std::size_t count, bool free_after) {
  if (count > kBlankReach || !free_after) {
    std::memset(at, ' ', count);
    return;
  }
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
  for (std::size_t i = 0; i < kBlankWords; ++i)
    std::memcpy(at + i * sizeof kEightBlanks, &kEightBlanks, sizeof kEightBlanks);
}

// Writes the literal at `at` ('' stands for one apostrophe); returns its
// length.
inline std::size_t put_literal(char* at, std::string_view quoted) {
  char* p = at;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    *p++ = quoted[i];
    if (quoted[i] == '\'') ++i;
  }
  return static_cast<std::size_t>(p - at);
}

// Writes the text item by A (width 0) or Aw at `at`; returns its length.
inline std::size_t put_text(char* at, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (width == 0 || w == text.size()) {
    if (text.size() == 1) {
      *at = text[0];  // a single character, such as the carriage return of a progress line
    } else {
      std::memcpy(at, text.data(), text.size());
    }
    return text.size();
  }
  if (w > text.size()) {
    std::memset(at, ' ', w - text.size());
    std::memcpy(at + (w - text.size()), text.data(), text.size());
  } else {
    std::memcpy(at, text.data(), w);
  }
  return w;
}

// The item kind that descriptor `d` lays out, for one that takes an item.
constexpr ItemKind item_kind(const Descriptor& d) {
  return d.kind == Descriptor::Kind::integer_item ? ItemKind::integer
         : d.kind == Descriptor::Kind::real_item  ? ItemKind::real
                                                  : ItemKind::text;
}

constexpr bool takes_item(const Descriptor& d) {
  return d.kind == Descriptor::Kind::text_item || d.kind == Descriptor::Kind::integer_item ||
         d.kind == Descriptor::Kind::real_item;
}

// The statement being laid out on the stack: `target` is where the next
// output goes, `high` the greatest column written.
struct QuickStatement {
  char base[kQuickLength + kBlankReach];  // the slack takes the whole words of the last blanks
  std::size_t high = 0;
  std::size_t target = 0;

  void blanks_up_to_target() {
    if (target > high) {
      blank(base + high, target - high, true);
      high = target;
    }
  }
  void wrote_up_to_target() {
    if (target > high) high = target;
  }
};

// The unrolled layout of `Format` (a CheckedFormat's parsed format). False
// when the statement is not the common one: then nothing is written and the
// general layout takes it.
template <const FieldFormat& Format>
class Unrolled {
 public:
  static Status append(std::span<const WriteItem> items, Advance advance, std::string& out) {
    if (!kinds_fit(items)) return append_field_format(Format, items, advance, out);
    QuickStatement s;
    const bool laid_out = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (step<I>(items, advance, s) && ...);
    }(std::make_index_sequence<kDescriptors>{});
    if (!laid_out) return append_field_format(Format, items, advance, out);
    if (advance == Advance::no) {
      if (s.target > kQuickLength) return append_field_format(Format, items, advance, out);
      s.blanks_up_to_target();
    }
    out.append(s.base, s.high);
    return kDone;
  }

 private:
  static constexpr std::size_t kDescriptors = Format.descriptors().size();

  // The item of descriptor I: the number of item descriptors before it.
  template <std::size_t I>
  static constexpr std::size_t item_index() {
    std::size_t index = 0;
    for (std::size_t k = 0; k < I; ++k) {
      if (takes_item(Format.descriptors()[k])) ++index;
    }
    return index;
  }

  // Whether descriptor I takes no item, or its item is of its kind (items
  // has one item per item descriptor).
  template <std::size_t I>
  static bool kind_fits(std::span<const WriteItem> items) {
    constexpr Descriptor d = Format.descriptors()[I];
    if constexpr (takes_item(d)) {
      return items[item_index<I>()].kind() == item_kind(d);
    } else {
      return true;
    }
  }

  // One item per item descriptor, each of its descriptor's kind: checked
  // item by item, with the descriptors known when the program is compiled.
  static bool kinds_fit(std::span<const WriteItem> items) {
    if (items.size() != item_index<kDescriptors>()) return false;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (kind_fits<I>(items) && ...);
    }(std::make_index_sequence<kDescriptors>{});
  }

  // Lays out descriptor I; false when the statement would outgrow the stack.
  template <std::size_t I>
  static bool step(std::span<const WriteItem> items, Advance advance, QuickStatement& s) {
    constexpr Descriptor d = Format.descriptors()[I];
    constexpr auto width = static_cast<std::size_t>(d.width);
    if constexpr (d.kind == Descriptor::Kind::skip) {
      s.target += width;
      if (s.target > kQuickLength) return false;
      // Without a record end to come, the blanks of nX are written now: a
      // later move to the left overwrites them, it does not take them back.
      if (advance == Advance::no) s.blanks_up_to_target();
      return true;
    } else if constexpr (d.kind == Descriptor::Kind::tab) {
      // A column beyond the stack: the general way, whatever follows.
      if constexpr (width - 1 > kQuickLength) return false;
      s.target = width - 1;
      return true;
    } else if constexpr (d.kind == Descriptor::Kind::literal) {
      if (s.target + d.literal.size() > kQuickLength) return false;
      s.blanks_up_to_target();
      s.target += put_literal(s.base + s.target, d.literal);
    } else if constexpr (d.kind == Descriptor::Kind::text_item) {
      const std::string_view text = items[item_index<I>()].text();
      const std::size_t length = width == 0 ? text.size() : width;
      if (s.target + length > kQuickLength) return false;
      s.blanks_up_to_target();
      put_text(s.base + s.target, text, d.width);
      s.target += length;
    } else if constexpr (d.kind == Descriptor::Kind::integer_item) {
      if (s.target + width > kQuickLength) return false;
      s.blanks_up_to_target();
      blank(s.base + s.target, width, s.target + width >= s.high);
      put_integer(s.base + s.target, items[item_index<I>()].integer(), d.width, true);
      s.target += width;
    } else {
      static_assert(d.kind == Descriptor::Kind::real_item);
      if (s.target + width > kQuickLength) return false;
      s.blanks_up_to_target();
      blank(s.base + s.target, width, s.target + width >= s.high);
      put_real_fixed(s.base + s.target, items[item_index<I>()].real(), d.width, d.decimals, true);
      s.target += width;
    }
    s.wrote_up_to_target();
    return true;
  }
};

}  // namespace layout

// Appends the statement of the CheckedFormat `Text` to `out`, unrolled: the
// bytes or the failure of append_field_format for the same format.
template <FormatText Text>
Status append_checked_format(std::span<const WriteItem> items, Advance advance, std::string& out) {
  return layout::Unrolled<CheckedFormat<Text>::kFormat>::append(items, advance, out);
}

}  // namespace recordio

#endif  // VELMOR_RECORDIO_FORMAT_LAYOUT_H_
