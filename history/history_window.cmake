# The history window; part of the UI library. The paths are built from this
# file's folder because the file is included from the top level.
target_sources(verimo_ui PRIVATE "${CMAKE_CURRENT_LIST_DIR}/history_window.cpp"
                                 "${CMAKE_CURRENT_LIST_DIR}/history_window.h")
target_link_libraries(verimo_ui PUBLIC verimo_history)
