# The delivery formats (content manifests, signatures, release descriptions), pure and free of any
# window: one library shared by the host and by the publishing tool (tools/release), which builds it
# on its own before the web bundle exists. Expects REPO_ROOT and the nlohmann, IDN2 and SODIUM
# packages found.
set(qm_host_src "${REPO_ROOT}/host/src")
add_library(quillowmeade_delivery STATIC
  ${qm_host_src}/content/manifest.cc
  ${qm_host_src}/lib/content_type.cc
  ${qm_host_src}/lib/crypto.cc
  ${qm_host_src}/lib/versions.cc
  ${qm_host_src}/policy/url.cc
  ${qm_host_src}/updates/archive.cc
  ${qm_host_src}/updates/minisign.cc
  ${qm_host_src}/updates/release.cc
)
target_include_directories(quillowmeade_delivery PUBLIC ${qm_host_src})
target_link_libraries(quillowmeade_delivery PUBLIC nlohmann_json::nlohmann_json PkgConfig::IDN2
  PkgConfig::SODIUM)

# The publishing side: key pairs, signing, publishing into the served folders.
set(QUILLOWMEADE_RELEASE_SOURCES
  ${REPO_ROOT}/tools/release/files.cc
  ${REPO_ROOT}/tools/release/keys.cc
  ${REPO_ROOT}/tools/release/publish.cc
  ${REPO_ROOT}/tools/release/signing.cc
)
