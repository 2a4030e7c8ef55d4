#!/usr/bin/env bash
echo "web test: not yet"; exit 77
