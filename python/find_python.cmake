# Finds what the Python module needs: a Python 3 interpreter that imports NumPy, its headers for
# extension modules, and pybind11. Sets NJ_PYTHON_FOUND. The interpreter is the first python3
# on the PATH that has NumPy, else /usr/bin/python3 (the system's, where Debian's python3-numpy
# lives); -DPython_EXECUTABLE=... chooses another.
set(NJ_PYTHON_FOUND OFF)
if(NOT Python_EXECUTABLE)
  find_program(_nj_path_python NAMES python3 NAMES_PER_DIR)
  foreach(_candidate ${_nj_path_python} /usr/bin/python3)
    if(EXISTS "${_candidate}")
      execute_process(COMMAND "${_candidate}" -c "import numpy" RESULT_VARIABLE _nj_rc
                      OUTPUT_QUIET ERROR_QUIET)
      if(_nj_rc EQUAL 0)
        set(Python_EXECUTABLE "${_candidate}" CACHE FILEPATH "Python for the module njsdof")
        break()
      endif()
    endif()
  endforeach()
endif()
if(Python_EXECUTABLE)
  find_package(Python 3 COMPONENTS Interpreter Development.Module QUIET)
  if(Python_FOUND)
    find_package(pybind11 2.6 CONFIG QUIET)
    if(pybind11_FOUND)
      set(NJ_PYTHON_FOUND ON)
    endif()
  endif()
endif()
