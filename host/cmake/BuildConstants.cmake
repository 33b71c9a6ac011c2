# Reads the build settings (config/$QUILLOWMEADE_CONFIG, default config/local.json) into generated constants.
set(QUILLOWMEADE_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${QUILLOWMEADE_GENERATED_DIR}")

if(DEFINED ENV{QUILLOWMEADE_CONFIG} AND NOT QUILLOWMEADE_CONFIG)
  set(QUILLOWMEADE_CONFIG "$ENV{QUILLOWMEADE_CONFIG}")
endif()
if(NOT QUILLOWMEADE_CONFIG)
  set(QUILLOWMEADE_CONFIG "config/local.json")
endif()
get_filename_component(config_file "${QUILLOWMEADE_CONFIG}" ABSOLUTE BASE_DIR "${REPO_ROOT}")
if(NOT EXISTS "${config_file}")
  message(FATAL_ERROR "build settings not found: ${config_file}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${config_file}"
  "${REPO_ROOT}/package.json" "${CMAKE_CURRENT_SOURCE_DIR}/src/lib/bridge.js"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/lib/build_constants.cc.in")
file(READ "${config_file}" config_json)

# An absent or empty setting means the build has none.
function(read_setting out key)
  string(JSON value ERROR_VARIABLE missing GET "${config_json}" "${key}")
  if(missing)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

read_setting(QM_CONTENT_ORIGIN contentOrigin)
read_setting(QM_WEB_ORIGIN webOrigin)
read_setting(QM_BACKEND_ORIGIN backendOrigin)
read_setting(QM_UPDATE_ENDPOINT updateEndpoint)
read_setting(QM_DEV_ORIGIN devOrigin)

set(QM_TRUSTED_LINK_HOSTS "")
string(JSON host_count ERROR_VARIABLE missing LENGTH "${config_json}" trustedLinkHosts)
if(NOT missing AND host_count GREATER 0)
  math(EXPR last "${host_count} - 1")
  foreach(i RANGE ${last})
    string(JSON host GET "${config_json}" trustedLinkHosts ${i})
    string(APPEND QM_TRUSTED_LINK_HOSTS "R\"qm(${host})qm\", ")
  endforeach()
endif()

# The web bundle reports its version from package.json; the two must agree or the boot page refuses to start.
file(READ "${REPO_ROOT}/package.json" package_json)
string(JSON web_version GET "${package_json}" version)
if(NOT web_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "package.json version ${web_version} differs from the host version ${PROJECT_VERSION}")
endif()

file(READ "${CMAKE_CURRENT_SOURCE_DIR}/src/lib/bridge.js" QM_BRIDGE_SCRIPT)
configure_file(src/lib/build_constants.cc.in "${QUILLOWMEADE_GENERATED_DIR}/build_constants.cc" @ONLY)
message(STATUS "Quillowmeade ${PROJECT_VERSION} with settings ${QUILLOWMEADE_CONFIG}")
