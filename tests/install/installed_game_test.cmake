# Installs into a scratch prefix and runs the installed game from elsewhere: it must find its
# installed content (not the source tree's) and start a city; a missing content directory
# must fail with a non-zero exit and one clear log line.
#   cmake -DBUILD_DIR=<build tree> -DSCRATCH=<empty-able dir> -P installed_game_test.cmake
cmake_minimum_required(VERSION 3.20)

set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()
foreach(file bin/pomerin bin/pomerin-server
    share/pomerin/content/catalogue.json share/pomerin/content/props.json
    share/applications/pomerin.desktop share/icons/hicolor/scalable/apps/pomerin.svg
    share/icons/hicolor/256x256/apps/pomerin.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Runs the installed game headless from another directory; sets status and log in the caller.
# The unused port keeps it from posting to a score server that may run on this machine.
function(run_installed_game data)
  execute_process(
    COMMAND ${prefix}/bin/pomerin --headless --frames 30 --data-dir ${data}
      --server http://127.0.0.1:9
    WORKING_DIRECTORY ${SCRATCH}/elsewhere
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
  set(status ${result} PARENT_SCOPE)
  set(log "")
  if(EXISTS ${data}/pomerin.log)
    file(READ ${data}/pomerin.log log)
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

unset(ENV{POMERIN_CONTENT_DIR})
run_installed_game(${SCRATCH}/data)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${status}; its log:\n${log}")
endif()
string(FIND "${log}" "Content from ${prefix}/share/pomerin/content\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read the installed content; its log:\n${log}")
endif()
if(NOT EXISTS ${SCRATCH}/data/PlayerData.json)
  message(FATAL_ERROR "the installed game started no city (no PlayerData.json); its log:\n${log}")
endif()

set(ENV{POMERIN_CONTENT_DIR} ${SCRATCH}/no-content)
run_installed_game(${SCRATCH}/data-without-content)
if(status EQUAL 0)
  message(FATAL_ERROR "a missing content directory still exited 0; its log:\n${log}")
endif()
string(FIND "${log}" "POMERIN_CONTENT_DIR=${SCRATCH}/no-content holds no catalogue.json" at)
if(at EQUAL -1)
  message(FATAL_ERROR "a missing content directory was not named in the log:\n${log}")
endif()

file(REMOVE_RECURSE ${SCRATCH})
