# A running income booster written into a save by hand survives two launches of the binary:
# 100 s of play takes 100 s off it, a day with the game closed takes nothing.
# Run with -DQ=<quavelo> -DDIR=<scratch folder>.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(remain_time out_var)
  run("${Q}" save dump "${DIR}/Continent_continent_1.dat")
  string(JSON n LENGTH "${out}" Boosters)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one booster, got ${n}")
  endif()
  string(JSON t GET "${out}" Boosters 0 RemainTime)
  set(${out_var} "${t}" PARENT_SCOPE)
endfunction()

function(expect_near value expected)
  math(EXPR lo "${expected} * 1000 - 100")
  math(EXPR hi "${expected} * 1000 + 100")
  # Compare in thousandths: CMake's math is integer only.
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?" m "${value}")
  set(frac "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${frac}" 0 3 frac)
  math(EXPR milli "${CMAKE_MATCH_1} * 1000 + 1${frac} - 1000")
  if(milli LESS lo OR milli GREATER hi)
    message(FATAL_ERROR "RemainTime ${value}, expected ${expected} ± 0.1")
  endif()
  message(STATUS "RemainTime ${value}")
endfunction()

set(game --headless --data-dir "${DIR}" --world-map)
run("${Q}" ${game} --frames 600 --now 2030-01-01T10:00:00)
run("${Q}" save dump "${DIR}/Continent_continent_1.dat")
string(JSON record SET "${out}" Boosters
       [=[[{"$type": "BoosterIncome", "<IsActive>k__BackingField": false, "RemainTime": 300, "BoosterType": 2}]]=])
file(WRITE "${DIR}/continent.json" "${record}")
run("${Q}" save pack "${DIR}/continent.json" "${DIR}/Continent_continent_1.dat")

run("${Q}" ${game} --frames 6000 --now 2030-01-01T10:10:00)
remain_time(t1)
expect_near("${t1}" 200)

run("${Q}" ${game} --frames 6000 --now 2030-01-02T10:10:00)
remain_time(t2)
expect_near("${t2}" 100)
