cmake_minimum_required(VERSION 3.25)
file(READ ${IN} text)
string(REPLACE "%ICON%" "${ICON}" text "${text}")
file(WRITE ${OUT} "${text}")
