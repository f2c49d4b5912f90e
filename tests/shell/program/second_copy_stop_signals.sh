#!/bin/sh
# A second copy of the program waiting at its question ("Deseja abrir outra?") ends on
# SIGTERM and on SIGINT, as the program does everywhere else, and leaves the running
# copy alone. The program runs from a folder of its own (it keeps its files beside it).
# $1: the program.
set -u
programa="$1"
pasta=$(mktemp -d)
trap 'kill -KILL "$primeira" 2>/dev/null; rm -rf "$pasta"' EXIT
cp "$programa" "$pasta/diops"
mkdir -m 700 "$pasta/run"
export HOME="$pasta" XDG_RUNTIME_DIR="$pasta/run" XDG_CONFIG_HOME="$pasta/config" XDG_DATA_HOME="$pasta/data"
export QT_QPA_PLATFORM=offscreen
unset FIREBIRD_LOCK

"$pasta/diops" >"$pasta/primeira.log" 2>&1 &
primeira=$!
i=0
while [ ! -e "$pasta/run/diops.lock" ]; do
    i=$((i + 1))
    if [ $i -gt 600 ] || ! kill -0 "$primeira" 2>/dev/null; then
        echo "the first copy did not start"; cat "$pasta/primeira.log"; exit 1
    fi
    sleep 0.1
done

for sinal in TERM INT; do
    "$pasta/diops" >"$pasta/segunda.log" 2>&1 &
    segunda=$!
    # The question is up: the copy waits for an answer.
    sleep 3
    if ! kill -0 "$segunda" 2>/dev/null; then
        echo "SIG$sinal: the second copy ended before it was asked"; cat "$pasta/segunda.log"; exit 1
    fi
    kill -"$sinal" "$segunda"
    i=0
    while kill -0 "$segunda" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -gt 80 ]; then
            echo "SIG$sinal: the second copy at its question did not end"
            kill -KILL "$segunda"; exit 1
        fi
        sleep 0.1
    done
    wait "$segunda"
    codigo=$?
    if [ "$codigo" -ne 0 ]; then
        echo "SIG$sinal: the second copy ended with $codigo"; cat "$pasta/segunda.log"; exit 1
    fi
    if ! kill -0 "$primeira" 2>/dev/null; then
        echo "SIG$sinal: the running copy ended"; exit 1
    fi
done

kill -TERM "$primeira"
i=0
while kill -0 "$primeira" 2>/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.1; done
echo "ok"
exit 0
