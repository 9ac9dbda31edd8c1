#!/usr/bin/env python3
"""Sends a timed recording (receive time, a blank, the line) to a UDP port,
one datagram a line, SPEED times as fast as it was received."""
import socket
import sys
import time

path, port, speed = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
previous = None
with open(path) as recording:
    for line in recording:
        stamp, text = line.rstrip("\n").split(" ", 1)
        stamp = float(stamp)
        if previous is not None and stamp > previous:
            time.sleep((stamp - previous) / speed)
        previous = stamp
        out.sendto(text.encode() + b"\n", ("127.0.0.1", port))
