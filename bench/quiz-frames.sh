#!/usr/bin/env bash
# bench/quiz-frames.sh [SPEED]
#
# Frame times of the quiz screen over one whole offline match (8 questions of
# 12 s, 4 players, the local player answering halfway through each question),
# the match's clock running SPEED times faster than real time (default 8),
# under xvfb-run with Qt Quick's software renderer. Prints the percentiles of
# the interval between frames and of each frame's work (synchronisation to
# swap). Never run by CI.
exec "$(dirname "$0")/screen-frames.sh" velmorra-quiz-frames "${1:-8}"
