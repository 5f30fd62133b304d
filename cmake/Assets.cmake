# Hooks the generated art into the game: included from the top level after the game library
# exists. The key table joins brevorn_core, and the art is drawn before the library builds.
target_sources(brevorn_core PRIVATE ${BREVORN_KEY_TABLE_SOURCE})
target_include_directories(brevorn_core PUBLIC ${BREVORN_GENERATED_DIR})
add_dependencies(brevorn_core assets)
