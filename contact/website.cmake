#The website, update question and agreement; part of the UI library.
target_sources(verimo_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR} / website.cpp ${CMAKE_CURRENT_LIST_DIR} /
               website.h)
