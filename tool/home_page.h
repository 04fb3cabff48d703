// The project's home page: shown in the banner and in the report's footer.
// One constant, so both places always show the same address.
#ifndef VELMOR_TOOL_HOME_PAGE_H_
#define VELMOR_TOOL_HOME_PAGE_H_

#include <string_view>

namespace velmor {

inline constexpr std::string_view kHomePage = "https://velmor.example/";

}  // namespace velmor

#endif  // VELMOR_TOOL_HOME_PAGE_H_
