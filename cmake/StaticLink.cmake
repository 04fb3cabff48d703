# velmor_link_statically(TARGET): link an executable statically where the
# toolchain can, or else with the static C++ runtime alone, or else as usual.
#
# Left out: Windows builds (the top-level CMakeLists.txt links them
# statically already), macOS (no static C runtime), and any build with a
# sanitizer or libFuzzer (-fsanitize=...), whose runtimes cannot be linked
# statically. VELMOR_STATIC_LINK=OFF turns it off.
option(VELMOR_STATIC_LINK "Link the stand-in module (and its benchmark floor) statically where possible" ON)

set(velmor_link_flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
if(CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" velmor_build_type)
  string(APPEND velmor_link_flags
         " ${CMAKE_CXX_FLAGS_${velmor_build_type}} ${CMAKE_EXE_LINKER_FLAGS_${velmor_build_type}}")
endif()
set(velmor_static_link_options "")
if(VELMOR_STATIC_LINK AND NOT WIN32 AND NOT APPLE AND NOT velmor_link_flags MATCHES "-fsanitize")
  include(CheckCXXSourceCompiles)
  set(velmor_static_probe
      "#include <string>\nint main(int argc, char**) { return std::string(argc, 'x').size() == 1 ? 0 : 1; }\n")
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("${velmor_static_probe}" VELMOR_CAN_LINK_STATIC)
  if(VELMOR_CAN_LINK_STATIC)
    set(velmor_static_link_options -static)
  else()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    check_cxx_source_compiles("${velmor_static_probe}" VELMOR_CAN_LINK_STATIC_CXX_RUNTIME)
    if(VELMOR_CAN_LINK_STATIC_CXX_RUNTIME)
      set(velmor_static_link_options -static-libstdc++ -static-libgcc)
    endif()
  endif()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

function(velmor_link_statically target)
  if(velmor_static_link_options)
    target_link_options(${target} PRIVATE ${velmor_static_link_options})
  endif()
endfunction()
