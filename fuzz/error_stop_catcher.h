// Lets a fuzz target go on after the record layer's error stop.
//
// For bad input the layer's statements end the program through the error
// stop (two lines on standard error, exit status 2): the right answer for the
// tool, but libFuzzer counts any exit as a crash and would stop at the first
// "5000keV". The targets that drive the layer are linked with
// -Wl,--wrap=exit, so the layer's call of exit() comes here instead: inside
// catch_error_stop it becomes an ErrorStop exception that unwinds the
// statement and is caught at once; anywhere else (libFuzzer's own exit at the
// end of a run) exit() is the real one.
//
// The layer is left as the error stop leaves it: its units closed by the
// first stop (later stops find them closed by the target), its messages
// written once. A target closes its unit after every input.
#ifndef VELMOR_FUZZ_ERROR_STOP_CATCHER_H_
#define VELMOR_FUZZ_ERROR_STOP_CATCHER_H_

namespace velmor::fuzz {

struct ErrorStop {
  int status;
};

// Runs `statements`; true when they ran to their end, false when the error
// stop ended them.
template <typename Statements>
bool catch_error_stop(Statements statements);

namespace detail {
void enter_catching();
void leave_catching();
}  // namespace detail

template <typename Statements>
bool catch_error_stop(Statements statements) {
  detail::enter_catching();
  try {
    statements();
  } catch (const ErrorStop&) {
    detail::leave_catching();
    return false;
  }
  detail::leave_catching();
  return true;
}

}  // namespace velmor::fuzz

#endif  // VELMOR_FUZZ_ERROR_STOP_CATCHER_H_
