# The offline pages and pictures: every language file in tools/pagegen/pages becomes the archive
# "<code>_offline.zip", and the pictures "img_offline.zip", in the application folder "offline".
# Built again only when the generator or a language file changes.
set(PAGES_SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/pagegen/pages)
set(PAGES_OUT_DIR ${BREVORN_DATA_DIR}/offline)
file(GLOB PAGES_LANGUAGE_FILES CONFIGURE_DEPENDS ${PAGES_SOURCE_DIR}/*.txt)
set(PAGES_ARCHIVES ${PAGES_OUT_DIR}/img_offline.zip)
foreach(LANGUAGE_FILE IN LISTS PAGES_LANGUAGE_FILES)
  get_filename_component(LANGUAGE ${LANGUAGE_FILE} NAME_WE)
  list(APPEND PAGES_ARCHIVES ${PAGES_OUT_DIR}/${LANGUAGE}_offline.zip)
endforeach()
add_custom_command(OUTPUT ${PAGES_ARCHIVES}
  COMMAND pagegen --pages ${PAGES_SOURCE_DIR} --out ${PAGES_OUT_DIR}
  DEPENDS pagegen ${PAGES_LANGUAGE_FILES}
  COMMENT "Writing the offline pages into ${PAGES_OUT_DIR}")
add_custom_target(pages DEPENDS ${PAGES_ARCHIVES})
# Built before the game library, so a game or test run always finds the archives.
add_dependencies(brevorn_core pages)
