# The line between the world and the interface, for the libraries and the layer check alike.
# brevorn_world_sources(<src dir> <out>) gives the world's sources: the game's state and rules
# with the services they read; everything else above the platform is the interface.
set(BREVORN_WORLD_FOLDERS Engine Primitives Units pathfinding tiled img zip framework/Files
  framework/Sound)
set(BREVORN_WORLD_FILES framework/MissionXML framework/ReplayFile framework/ServerFrameReader
  framework/ClientFrames framework/GooglePlay/Research Menu/myOptions)
# Inside the world's folders: the application, the in-game panels and the one statics reset.
set(BREVORN_INTERFACE_IN_WORLD_FOLDERS "^Engine/(Game|GameEvents|Main|Statics)\\.(h|cpp)$"
  "^Engine/Panel/")

function(brevorn_world_sources src out)
  set(found "")
  foreach(folder IN LISTS BREVORN_WORLD_FOLDERS)
    if(CMAKE_SCRIPT_MODE_FILE)
      file(GLOB_RECURSE files RELATIVE ${src} ${src}/${folder}/*.cpp ${src}/${folder}/*.h)
    else()
      file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${folder}/*.cpp
        ${src}/${folder}/*.h)
    endif()
    list(APPEND found ${files})
  endforeach()
  foreach(name IN LISTS BREVORN_WORLD_FILES)
    foreach(ext h cpp)
      if(EXISTS ${src}/${name}.${ext})
        list(APPEND found ${name}.${ext})
      endif()
    endforeach()
  endforeach()
  foreach(pattern IN LISTS BREVORN_INTERFACE_IN_WORLD_FOLDERS)
    list(FILTER found EXCLUDE REGEX "${pattern}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
