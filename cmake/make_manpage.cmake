# Writes the velmora-cli manual page from the program's own --help text, so
# that the two never disagree. Run with -DCLI=<velmora-cli> -DOUT=<file.1>
# -DVERSION=<version>.
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "velmora-cli --help failed: ${rc}")
endif()
# troff: a backslash is written \e, a line starting with "." or "'" is
# protected with \&.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
string(REGEX REPLACE "^[^\n]*\n\n" "" body "${help}")
file(WRITE "${OUT}"
".TH VELMORA-CLI 1 \"\" \"Velmora ${VERSION}\" \"User Commands\"\n"
".SH NAME\n"
"velmora-cli \\- airconditioning specification manager, command line\n"
".SH SYNOPSIS\n"
".B velmora-cli\n"
".I COMMAND\n"
"[\\fIOPTIONS\\fR]\n"
".SH DESCRIPTION\n"
"The calculations of Velmora without its window: moist-air states, reports and edits of\n"
"specification files (\\fI.vmi\\fR), the side calculators, weather files and the locations database.\n"
"Bad arguments exit with status 2.\n"
".PP\n"
".nf\n"
"${body}"
".fi\n"
".SH FILES\n"
"The refrigerant data, pipe table and locations database are read from the\n"
"\\fICommon Files\\fR folder beside the program's folder.\n"
".SH SEE ALSO\n"
".BR velmora (1)\n"
"help pages in the program's \\fIHelp\\fR folder.\n")
