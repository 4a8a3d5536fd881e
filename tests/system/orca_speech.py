"""What Orca said, read from its debug file and matched to the steps of a screen-reader check
(see orca-session): each step's speech is what Orca said from the step's start to the next's."""

import re


def read_speech(log):
    """Each utterance as (time, text, said while Orca handled a key press: its echo of the
    key), and whether Orca asked speech-dispatcher for a Japanese voice."""
    speech = []
    in_key = False
    japanese = False
    for line in open(log, encoding="utf-8", errors="replace"):
        japanese = japanese or re.search(r"SD rate .* language ja", line) is not None
        if "PROCESS ATSPI_KEY_PRESSED_EVENT" in line:
            in_key = line.startswith("vvvvv")
        m = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*[\[{]", line)
        if m:
            speech.append((m.group(1), m.group(2), in_key))
    return speech, japanese


class Step:
    def __init__(self, name, want, said, echoed, spoken):
        self.name, self.want = name, want
        self.said = said        # everything, in order
        self.echoed = echoed    # the key echoes, stripped
        self.spoken = spoken    # everything but the key echoes


def by_step(speech, steps_file):
    """The steps in order, each with what Orca said during it."""
    steps = [line.rstrip("\n").split("\t") for line in open(steps_file, encoding="utf-8")]
    result = []
    for i, (start, name, want) in enumerate(steps):
        end = steps[i + 1][0] if i + 1 < len(steps) else "99"
        during = [(text, key) for t, text, key in speech if start <= t < end]
        result.append(Step(name, want, [text for text, _ in during], [text.strip() for text, key in during if key],
                           [text for text, key in during if not key]))
    return result


def write_report(out, steps):
    with open(out, "w", encoding="utf-8") as f:
        for s in steps:
            f.write("%-15s %s\n" % (s.name, " | ".join(s.said)))


def matching(pattern, spoken):
    """The utterances that are the pattern whole (Orca may end a sentence with a full stop)."""
    whole = re.compile("^(?:" + pattern + r")\.?$")
    return [s for s in spoken if whole.match(s)]
