#!/usr/bin/env bash
# bench/intru-frames.sh [SPEED]
#
# Frame times of the online impostor screen over one whole match against the
# server's referee, run in the same process (classic mode, 2 rounds, 15 s per
# clue, the local player and 3 server bots; the local player gives a clue 2 s
# into its turn, votes 3 s into a vote and guesses 4 s into a guess), the
# match's clock running SPEED times faster than real time (default 8), under
# xvfb-run with Qt Quick's software renderer. Prints the percentiles of the
# interval between frames and of each frame's work (synchronisation to swap).
# Never run by CI.
exec "$(dirname "$0")/screen-frames.sh" velmorra-intru-frames "${1:-8}"
