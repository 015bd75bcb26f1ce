# cmake -DPAGE=dist -DPROBE=probe.js -DOUT=dir -P stage_real_page.cmake
# Copies the built page to OUT with the probe beside it (and the module the watching probes
# import), and makes its index.html load the probe as a module script of its own origin after
# the page's own script. OUT is emptied
# first, so files of an older page build are not packed along.
file(REMOVE_RECURSE ${OUT})
file(COPY ${PAGE}/ DESTINATION ${OUT})
file(COPY ${PROBE} DESTINATION ${OUT})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/watching.js DESTINATION ${OUT})
file(READ ${OUT}/index.html html)
string(FIND "${html}" "</head>" head_end)
if(head_end EQUAL -1)
  message(FATAL_ERROR "${PAGE}/index.html has no </head>")
endif()
get_filename_component(probe_name ${PROBE} NAME)
string(REPLACE "</head>" "  <script type=\"module\" src=\"/${probe_name}\"></script>\n  </head>" html
               "${html}")
file(WRITE ${OUT}/index.html "${html}")
