# Hooks the generated art into the game: included from the top level after the game library
# exists. The key table joins the world, whose lookups read it, and the art is drawn before the
# library builds.
target_sources(brevorn_world PRIVATE ${BREVORN_KEY_TABLE_SOURCE})
target_include_directories(brevorn_world PUBLIC ${BREVORN_GENERATED_DIR})
add_dependencies(brevorn_world assets)
