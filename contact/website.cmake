#The website, the update question and the agreement; part of the UI library.
#The paths are built from this file's folder because the file is included
#from the top level.
target_sources(verimo_ui PRIVATE "${CMAKE_CURRENT_LIST_DIR}/website.cpp"
                                 "${CMAKE_CURRENT_LIST_DIR}/website.h")
