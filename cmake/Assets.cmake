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
  set_property(GLOBAL APPEND PROPERTY TOLVENYX_ASSET_OUTPUTS ${ARG_OUTPUTS})
endfunction()

function(tolvenyx_finish_assets)
  get_property(targets GLOBAL PROPERTY TOLVENYX_ASSET_TARGETS)
  get_property(outputs GLOBAL PROPERTY TOLVENYX_ASSET_OUTPUTS)
  # Last, every picture of the data folder at half its size
  # (tools/half_size), made again whenever any of them changes.
  if(TARGET make_half_size)
    list(FILTER outputs INCLUDE REGEX "/data/")
    tolvenyx_asset_target(half_size
      OUTPUTS ${TOLVENYX_GAME_DIR}/data/half_size.bin
      COMMAND make_half_size ${TOLVENYX_GAME_DIR}
      DEPENDS make_half_size ${outputs})
    if(targets)
      add_dependencies(assets_half_size ${targets})
    endif()
    list(APPEND targets assets_half_size)
  endif()
  add_custom_target(assets ALL)
  if(targets)
    add_dependencies(assets ${targets})
  endif()
endfunction()
