#The contact window; part of the UI library.
target_sources(verimo_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               contact_window.cpp ${CMAKE_CURRENT_LIST_DIR} / contact_window.h)
