# The General MIDI soundfont the asset generator plays its music and tuned effects with: Debian's
# fluid-soundfont-gm 3.1 (FluidR3_GM, MIT licence). The file is pinned by its SHA-256, so the
# generated sounds are the same on every machine; its licence goes into the bundle.
find_file(PAWCLINIC_SOUNDFONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH REQUIRED)
find_file(PAWCLINIC_SOUNDFONT_LICENCE copyright PATHS /usr/share/doc/fluid-soundfont-gm NO_DEFAULT_PATH REQUIRED)
file(SHA256 ${PAWCLINIC_SOUNDFONT} soundfont_sha256)
if(NOT soundfont_sha256 STREQUAL "74594e8f4250680adf590507a306655a299935343583256f3b722c48a1bc1cb0")
  message(FATAL_ERROR "${PAWCLINIC_SOUNDFONT} is not the pinned fluid-soundfont-gm 3.1 (SHA-256 "
                      "${soundfont_sha256}); scripts/install-deps installs it")
endif()
target_compile_definitions(assetgen PRIVATE PAWCLINIC_SOUNDFONT="${PAWCLINIC_SOUNDFONT}"
                                           PAWCLINIC_SOUNDFONT_LICENCE="${PAWCLINIC_SOUNDFONT_LICENCE}")
