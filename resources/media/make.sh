#!/usr/bin/env bash
# Remakes the intro video and the brand sound (needs ffmpeg, sox and fonts-inter).
# The first 1.56 s of the video and 1.25 s of the sound are never played.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=/usr/share/fonts/opentype/inter/Inter-Black.otf

ring='exp(-pow((hypot(X-270,Y-480)-(40+90*T))/(10+6*T),2))*min(1,T/1.2)'
ffmpeg -y -loglevel error -f lavfi -i "color=c=black:s=540x960:d=4:r=30" \
    -vf "format=rgb24,geq=r='1+95*$ring':g='7+208*$ring':b='3+184*$ring',drawtext=fontfile=$font:text='VELMORRA':fontcolor=0xF2F2F2:fontsize=60:x=(w-text_w)/2:y=(h-text_h)/2:alpha='if(lt(t,1.5),0,min(1,(t-1.5)/0.5))',format=yuv420p" \
    -c:v libx264 -profile:v main -crf 26 -movflags +faststart -an VelmorraIntro.mp4

sox -n -r 44100 -c 2 "$tmp/1.wav" synth 3.5 sine 523.25 fade q 0.02 3.5 2.5 vol 0.35
sox -n -r 44100 -c 2 "$tmp/2.wav" synth 3.2 sine 659.25 fade q 0.02 3.2 2.4 vol 0.3 pad 0.18
sox -n -r 44100 -c 2 "$tmp/3.wav" synth 3.0 sine 783.99 fade q 0.02 3.0 2.2 vol 0.3 pad 0.36
sox -n -r 44100 -c 2 "$tmp/4.wav" synth 2.8 sine 1046.5 fade q 0.02 2.8 2.2 vol 0.22 pad 0.54
sox -m "$tmp"/1.wav "$tmp"/2.wav "$tmp"/3.wav "$tmp"/4.wav "$tmp/chord.wav"
sox "$tmp/chord.wav" "$tmp/sonic.wav" pad 1.25 0 reverb 40
ffmpeg -y -loglevel error -i "$tmp/sonic.wav" -c:a aac -b:a 96k VelmorraSonic.m4a
