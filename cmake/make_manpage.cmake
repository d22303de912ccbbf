# Writes the velmora-cli manual page from the program's own --help texts, so
# that the two never disagree: the whole help, then one section per command
# with that command's --help. Run with -DCLI=<velmora-cli> -DOUT=<file.1>
# -DVERSION=<version>.
function(troff_escape text out)
  # troff: a backslash is written \e, a line starting with "." or "'" is
  # protected with \&.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora-cli --help failed: ${rc}")
endif()
troff_escape("${help}" escaped)
string(REGEX REPLACE "^[^\n]*\n\n" "" body "${escaped}")

# The commands, in the order the usage lists them.
string(REGEX MATCHALL "\n  velmora-cli [a-z]+ " usage_lines "${help}")
set(commands "")
foreach(line IN LISTS usage_lines)
  string(REGEX REPLACE "\n  velmora-cli ([a-z]+) " "\\1" name "${line}")
  list(APPEND commands "${name}")
endforeach()
list(REMOVE_DUPLICATES commands)
set(sections "")
foreach(name IN LISTS commands)
  execute_process(COMMAND "${CLI}" ${name} --help OUTPUT_VARIABLE command_help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-cli ${name} --help failed: ${rc}")
  endif()
  troff_escape("${command_help}" command_escaped)
  string(REGEX REPLACE "^[^\n]*\n\n" "" command_body "${command_escaped}")
  string(APPEND sections ".SS ${name}\n.nf\n${command_body}.fi\n")
endforeach()

file(WRITE "${OUT}"
".TH VELMORA-CLI 1 \"\" \"Velmora ${VERSION}\" \"User Commands\"\n"
".SH NAME\n"
"velmora-cli \\- airconditioning specification manager, command line\n"
".SH SYNOPSIS\n"
".B velmora-cli\n"
".I COMMAND\n"
"[\\fIOPTIONS\\fR]\n"
".br\n"
".B velmora-cli\n"
".I COMMAND\n"
".B \\-\\-help\n"
".SH DESCRIPTION\n"
"The calculations of Velmora without its window: moist-air states, reports and edits of\n"
"specification files (\\fI.vmi\\fR), the side calculators, weather files and the locations database.\n"
"Bad arguments exit with status 2.\n"
".PP\n"
".nf\n"
"${body}"
".fi\n"
".SH COMMANDS\n"
"Each command answers \\fB\\-\\-help\\fR with the following.\n"
"${sections}"
".SH FILES\n"
"The refrigerant data, pipe table and locations database are read from the\n"
"\\fICommon Files\\fR folder beside the program's folder.\n"
".SH SEE ALSO\n"
".BR velmora (1)\n"
"help pages in the program's \\fIHelp\\fR folder.\n")
