echo
echo "  Hello from a program link."
echo "  This script is HELLO.BAT, run by the command interpreter."
echo
printf "  Press Enter to go back to the tour. "
read answer
