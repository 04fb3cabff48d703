// The bytes of one write statement, before the record end is added and the
// statement is handed to its unit. The layout rules of every descriptor and
// of the free-form write live here; the unit only adds CR LF (or leaves the
// record open) and writes the bytes.
#ifndef VELMOR_RECORDIO_WRITE_STATEMENT_H_
#define VELMOR_RECORDIO_WRITE_STATEMENT_H_

#include <span>
#include <string>

#include "recordio/field_format.h"
#include "recordio/items.h"
#include "recordio/result.h"

namespace recordio {

// Renders one field-format write statement into `out` (cleared first): the
// bytes of this statement's own output, without a record end. Column 1 is the
// first byte of `out`. Moves are pending until the next descriptor that
// writes; a move to the left overwrites what follows it; a move before column
// 1 is not carried out. A trailing move is dropped when `advance` is yes and
// written as blanks when it is no (nX; a trailing Tn to the right likewise).
// In a non-advancing statement nX writes its blanks at once: "(5X,T1,A)" with
// "ab" gives "ab   " there, "ab" when advancing.
//   "(A1,A,t39,F6.0,A)" with "\r", "             Percent Complete       : ",
//   50.0f, "%"  ->  45 bytes: CR, 13 blanks, "Percent Complete", 7 blanks,
//   ":", "   50.", "%"  (T39 steps back over the text's final blank)
//
// Fails, with `out` empty, when the items do not
// match the format's item descriptors one to one (A a text, Iw an integer,
// Fw.d a real): too few items, too many, or an item of another kind. The
// message names the item:
//   "Item 1 of the write statement is a real where its format wants an integer"
Status render_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out);

// As render_field_format, but the statement's bytes are appended to `out`,
// its columns counting from where they begin; on a failure `out` is left as
// it was. The statement goes straight into a unit's output buffer.
Status append_field_format(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                           std::string& out);

// The same, laid out straight in `out` after sizing it for the longest the
// statement can be: the road of a statement too long for the quick road's
// buffer on the stack (1024 bytes), which append_field_format takes itself.
// Kept callable for the tests that compare the two roads.
Status append_field_format_sized(const FieldFormat& format, std::span<const WriteItem> items, Advance advance,
                                 std::string& out);

// Renders one free-form write statement into `out` (cleared first): one blank,
// then the items; texts whole; reals in their 15-byte layout; one blank
// between two neighbouring items unless both are texts. No record end.
//   {"   0   ", "    0   "}  ->  "    0       0   " (16 bytes)
// Fails on an integer item, which a free-form write does not take.
Status render_free_form(std::span<const WriteItem> items, std::string& out);

// As render_free_form, appended to `out`; on a failure `out` is left as it was.
Status append_free_form(std::span<const WriteItem> items, std::string& out);

}  // namespace recordio

#endif  // VELMOR_RECORDIO_WRITE_STATEMENT_H_
