#The contact window; part of the UI library.The paths are quoted and built
#from this file's folder because the file is included from the top level.
target_sources(verimo_ui PRIVATE "${CMAKE_CURRENT_LIST_DIR}/contact_window.cpp"
                                 "${CMAKE_CURRENT_LIST_DIR}/contact_window.h"
                                 "${CMAKE_CURRENT_LIST_DIR}/contact_form.cpp")
