# Runs vermo-find on a small word list and compares its output; bad arguments must give 2.
# words.vm0 holds the same valid words in the program's dictionary format, among records
# with a bad length byte and a letter that does not decode: the moves must be the same.
file(READ ${FIXTURES}/expected.txt expected)
foreach(words words.txt words.vm0)
    execute_process(
        COMMAND ${TOOL} --words ${FIXTURES}/${words} --board ЪЪЪЪЪ/ЪЪЪЪЪ/К.ТЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ
                --lengths 3-3 --order 1 --repeat 3
        OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
        message(FATAL_ERROR "vermo-find on ${words} gave status ${rc} and\n${out}\nexpected\n${expected}")
    endif()
endforeach()

foreach(help --help -h)
    execute_process(COMMAND ${TOOL} --board ...../..... ${help}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: vermo-find --words FILE" OR NOT out MATCHES "Istok.vm0")
        message(FATAL_ERROR "vermo-find ${help} gave status ${rc} and\n${out}")
    endif()
endforeach()

execute_process(
    COMMAND ${TOOL} --words ${FIXTURES}/words.txt --board ЪЪЪЪЪ/ЪЪЪЪЪ/К.ТЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ
            --lengths 3-3 --used КИТ,ТОК
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "3 3 2 О КОТ\n")
    message(FATAL_ERROR "vermo-find with --used gave status ${rc} and\n${out}")
endif()

foreach(bad "--board;...../....." "--lengths;11-2" "--lengths;3-5" "--order;5" "--repeat;0"
            "--words;${FIXTURES}/missing.txt" "--frobnicate;1")
    list(GET bad 0 name)
    list(GET bad 1 value)
    set(args --words ${FIXTURES}/words.txt --board ...../...../БАЛДА/...../.....)
    list(APPEND args ${name} ${value})
    execute_process(COMMAND ${TOOL} ${args} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 2)
        message(FATAL_ERROR "vermo-find ${name} ${value} gave status ${rc}, not 2")
    endif()
endforeach()
