# What the browser build takes from the machine. Emscripten looks for packages only inside its
# own system root, and handing it /usr/include would bring the host's C library along, so the
# one third-party library (nlohmann-json, headers only) is offered through a folder of its own
# that holds nothing else.
set(tr_nlohmann_source "/usr/include/nlohmann" CACHE PATH
    "Headers of nlohmann-json for the browser build (package nlohmann-json3-dev)")
if(NOT EXISTS "${tr_nlohmann_source}/json.hpp")
  message(FATAL_ERROR "nlohmann-json headers not found in ${tr_nlohmann_source} "
                      "(package nlohmann-json3-dev)")
endif()
set(tr_deps_dir "${CMAKE_BINARY_DIR}/deps")
file(MAKE_DIRECTORY "${tr_deps_dir}/include")
file(CREATE_LINK "${tr_nlohmann_source}" "${tr_deps_dir}/include/nlohmann" SYMBOLIC)
file(WRITE "${tr_deps_dir}/nlohmann_jsonConfig.cmake"
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
     "    INTERFACE_INCLUDE_DIRECTORIES \"${tr_deps_dir}/include\")\n"
     "endif()\n")
file(WRITE "${tr_deps_dir}/nlohmann_jsonConfigVersion.cmake"
     "set(PACKAGE_VERSION 3)\n"
     "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR "${tr_deps_dir}" CACHE PATH "" FORCE)
