# The game's modules and the layers they sit in. Each module is one static library that links only
# the modules its layer may use, and its includes are checked at build time (tools/include_check),
# so an include from a module it may not use fails the build naming the file and line.

# Mini-game folders every mini-game may use; the thirteen kinds never use one another, except for
# the checkout pieces that the cashier family shares: the shop's good and the cashier's tutorial
# hand and customer spawner.
set(SHOPFLOOR_SHARED_MINIGAMES minigames/keypad minigames/behaviours minigames/id_check minigames/character_creation)
set(SHOPFLOOR_CHECKOUT_SHARED minigames/shop/shop_item.h minigames/cashier/tutorial_hand.h
    minigames/cashier/cashier_customer_spawner.h)

# What each layer may include: folders under src/, or single headers.
set(SHOPFLOOR_LAYER_publisher_sdk engine)
set(SHOPFLOOR_LAYER_core engine publisher_sdk)
set(SHOPFLOOR_LAYER_framework engine core publisher_sdk)
set(SHOPFLOOR_LAYER_minigames engine core framework ${SHOPFLOOR_SHARED_MINIGAMES} ${SHOPFLOOR_CHECKOUT_SHARED})
# The store also asks the SDK's remote-config and connectivity helpers, and dresses its player
# through character creation.
set(SHOPFLOOR_LAYER_metastore engine core framework publisher_sdk minigames/character_creation)
set(SHOPFLOOR_LAYER_overworld engine core framework)
set(SHOPFLOOR_LAYER_showcase engine)

# Makes TARGET the module of FOLDER (under src/) and checks its includes; FOLDER's layer decides
# what it may include, ALLOW narrows it further to what the module asked for.
function(shopfloor_check_includes target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ENGINE_LIBRARIES" "" "ALLOW")
  set_property(GLOBAL PROPERTY SHOPFLOOR_MODULE_TARGET_${folder} ${target})
  set(src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${src}/${folder}/*.h ${src}/${folder}/*.cpp)
  set(args)
  foreach(a IN LISTS arg_ALLOW)
    list(APPEND args --allow ${a})
  endforeach()
  if(arg_ENGINE_LIBRARIES)
    list(APPEND args --engine-libraries)
  endif()
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${id}_includes.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND include_check --src ${src} --module ${folder} ${args} --stamp ${stamp} ${files}
    DEPENDS include_check ${files}
    COMMENT "Checking the includes of src/${folder}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# shopfloor_module(NAME name [DIR folder] DEPS module...)
# One library, shopfloor_<name>, from every .cpp under DIR (default: the calling folder), linked
# to the DEPS (folders under src/ of modules defined before it). A DEP outside the module's layer
# stops the configuration. Example, a whole src/core/CMakeLists.txt:
#   # Start-up, the player record, the level sequence, configuration, audio and cameras.
#   shopfloor_module(NAME core DEPS engine publisher_sdk)
function(shopfloor_module)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DIR" "DEPS")
  if(NOT arg_NAME)
    message(FATAL_ERROR "shopfloor_module needs a NAME")
  endif()
  if(NOT arg_DIR)
    set(arg_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${arg_DIR})
  string(REGEX REPLACE "/.*" "" layer ${folder})
  if(NOT DEFINED SHOPFLOOR_LAYER_${layer})
    message(FATAL_ERROR "src/${folder}: no layer says what it may use (cmake/shopfloor_module.cmake)")
  endif()
  set(layer_allows ${SHOPFLOOR_LAYER_${layer}})
  list(REMOVE_ITEM layer_allows ${folder})

  set(target shopfloor_${arg_NAME})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  set(allow)
  foreach(dep IN LISTS arg_DEPS)
    # A dep may be used whole or, for a shared header's module, through those headers only.
    set(granted)
    foreach(entry IN LISTS layer_allows)
      if(entry STREQUAL dep OR entry MATCHES "^${dep}/")
        list(APPEND granted ${entry})
      endif()
    endforeach()
    if(NOT granted)
      list(JOIN layer_allows ", " allowed)
      message(FATAL_ERROR "src/${folder} may not use ${dep}; it may use ${allowed}")
    endif()
    get_property(dep_target GLOBAL PROPERTY SHOPFLOOR_MODULE_TARGET_${dep})
    if(NOT dep_target)
      message(FATAL_ERROR "src/${folder} uses ${dep}, which is no module defined before it")
    endif()
    target_link_libraries(${target} PUBLIC ${dep_target})
    list(APPEND allow ${granted})
  endforeach()
  shopfloor_check_includes(${target} ${folder} ALLOW ${allow})
  set_property(GLOBAL APPEND PROPERTY SHOPFLOOR_MODULES ${target})
endfunction()
