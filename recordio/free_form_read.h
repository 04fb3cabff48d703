// The free-form read of one statement over a unit's input cursor.
//
// The statement starts at the start of a record. Before each item, blanks,
// TABs and record ends are passed over (a statement passes over blank records
// and may span several records). A comma or semicolon after a value, with
// blanks or record ends around it, separates it from the next item; a comma
// or semicolon where an item's place begins is a null value (the item keeps
// its value); a slash ends the statement (this item and all later ones keep
// their values). A record end counts as a blank between values.
//
// Values:
//   'text' / "text"  quoted text; a doubled quote is one quote; blanks, commas
//                    and slashes belong to it; a record end inside is dropped
//                    and the text goes on at the start of the next record.
//                    After the closing quote comes a separator or '!'.
//   r*v, r*          r copies of v, or r null values (1 <= r <= 200000000).
//   anything else    runs to the next blank, TAB, comma, semicolon, slash or
//                    record end; its form must suit the item:
//     integer  [+-]digits, magnitude at most 2147483647
//     real     [+-]digits with at most one point, then optionally an exponent
//              (E, e, D, d or a bare sign, then [+-]digits): 1.5-3 is 0.0015;
//              or INF, INFINITY, NAN in any case. The nearest single-precision
//              value; too large gives infinity, too small zero.
//     text     the characters as they are; cut or blank-padded to the item.
//
// When every item has its value (or a slash came), the rest of the record is
// passed over up to and including its record end.
//
// Whatever the length of a record or a value, the read holds at most 64 KiB
// of it: a longer record is passed over as it streams by, a text item keeps
// its first bytes of a longer value, and a number of more than 64 KiB
// characters is the error stop "Bad integer for item %d in list input" or
// "Bad real number in item %d of list input".
//
// The end of the data: the first time a read meets it, it acts as one more
// record end (a last record without a record end is read normally); a read
// that needs input after that takes its end-of-file branch, and so does a
// statement whose items were satisfied in the middle of a last record that
// has no record end (the rest of the record meets the end of the file).
//
//   "79   \"Gold\"   1  196.967"   {int, text(50), real, real}
//        -> 79, "Gold" + 46 blanks, 1.0, 196.967
//   "5000 keV"   {real}   -> 5000.0 ("keV" passed over)
//   "5000keV"    {real}   -> error stop "Bad real number in item 1 of list input"
//   "2*7 /"      {int, int, int} -> 7, 7, third unchanged
#ifndef VELMOR_RECORDIO_FREE_FORM_READ_H_
#define VELMOR_RECORDIO_FREE_FORM_READ_H_

#include <source_location>
#include <span>

#include "recordio/connection.h"
#include "recordio/items.h"
#include "recordio/record_io.h"

namespace recordio::detail {

// Reads one statement's items from `connection`. Returns end_of_file for the
// end-of-file branch; without one (`has_end_branch` false) that is the error
// stop "End of file". A bad item is the error stop, reported at `where`.
ReadOutcome read_free_form(Connection& connection, std::span<const ReadItem> items, bool has_end_branch,
                           std::source_location where);

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_FREE_FORM_READ_H_
