# The layers, checked on every build: the game in play (src/play) includes nothing but itself, the
# rules and the card record; the rules include nothing but themselves and the card record. Neither
# includes a header outside the C++ standard library.
#   cmake -DROOT=<the src folder> -P check-layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check-layers: ROOT not given")
endif()

set(bad "")
function(check_folder folder allowed)
  file(GLOB files ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.inl)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(l ${lines})
      if(l MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(inc "${CMAKE_MATCH_1}")
        if(NOT inc MATCHES "${allowed}")
          set(bad "${bad}\n  ${f}: ${inc}")
        endif()
      elseif(l MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(inc "${CMAKE_MATCH_1}")
        # the standard library's headers have no extension and no folder
        if(inc MATCHES "[./]")
          set(bad "${bad}\n  ${f}: <${inc}>")
        endif()
      endif()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()

check_folder(play "^(play|rules)/|^card/Card(Record|Token)\\.hpp$")
check_folder(rules "^rules/|^card/CardRecord\\.hpp$")
if(bad)
  message(FATAL_ERROR "check-layers: includes across the layers:${bad}")
endif()
