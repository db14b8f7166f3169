# The QorCtrl shared library: every subsystem library linked whole, plus the
# version stamp that ModuleVersion reads back at run time.
get_property(qor_libraries GLOBAL PROPERTY QOR_LIBRARIES)
add_library(QorCtrl SHARED ${PROJECT_SOURCE_DIR}/src/control/ctrl/QorCtrlVersion.cpp)
set_target_properties(QorCtrl PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_include_directories(QorCtrl PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(QorCtrl PRIVATE
  QOR_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  QOR_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  QOR_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  QOR_VERSION_BUILD=${QOR_VERSION_BUILD})
if(qor_libraries)
  list(JOIN qor_libraries "," qor_library_list)
  target_link_libraries(QorCtrl PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${qor_library_list}>")
endif()
