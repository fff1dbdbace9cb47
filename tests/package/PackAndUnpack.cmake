# Makes BUILD/PACKAGE.zip, and unpacks it so that its folder becomes FOLDER.
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${BUILD} COMMAND_ERROR_IS_FATAL ANY)

cmake_path(GET FOLDER PARENT_PATH parent)
file(REMOVE_RECURSE ${FOLDER})
file(ARCHIVE_EXTRACT INPUT ${BUILD}/${PACKAGE}.zip DESTINATION ${parent})
file(RENAME ${parent}/${PACKAGE} ${FOLDER})
