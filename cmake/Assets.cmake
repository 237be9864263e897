# The asset build: programs under tools/ draw, synthesise and pack every
# picture, sound and song into the game's working folder. Each tool folder
# declares its outputs with tolvenyx_asset_target(); the `assets` target
# gathers them all.

# tolvenyx_asset_target(<name> OUTPUTS <paths> COMMAND <cmd...> DEPENDS <deps...>)
function(tolvenyx_asset_target name)
  cmake_parse_arguments(ARG "" "" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUTS}
    COMMAND ${ARG_COMMAND}
    DEPENDS ${ARG_DEPENDS}
    WORKING_DIRECTORY ${TOLVENYX_GAME_DIR}
    COMMENT "Making ${name}"
    VERBATIM)
  add_custom_target(assets_${name} ALL DEPENDS ${ARG_OUTPUTS})
  set_property(GLOBAL APPEND PROPERTY TOLVENYX_ASSET_TARGETS assets_${name})
endfunction()

function(tolvenyx_finish_assets)
  get_property(targets GLOBAL PROPERTY TOLVENYX_ASSET_TARGETS)
  add_custom_target(assets ALL)
  if(targets)
    add_dependencies(assets ${targets})
  endif()
endfunction()
