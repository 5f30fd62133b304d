# The shipped maps are built before the game library, so a game or test run always finds them.
add_dependencies(brevorn_core maps)
