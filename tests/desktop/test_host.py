"""Drives the desktop host as a process. Usage: test_host.py EXECUTABLE [SUITE]"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

HOST = os.path.abspath(sys.argv.pop(1))


def nodes(node):
    yield node
    for child in node["children"]:
        yield from nodes(child)


class HostTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.env = dict(os.environ, XDG_DATA_HOME=str(self.folder), SDL_AUDIODRIVER="dummy")

    def start(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, cwd=self.folder, env=self.env, text=True,
                                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, **options))
        self.addCleanup(process.terminate)
        return process

    def ask(self, host, command):
        print(command, file=host.stdin, flush=True)
        return host.stdout.readline().strip()

    def dump(self):
        return json.loads((self.folder / "scene.json").read_text())


class Script(HostTest):
    def run_host(self, *arguments):
        return subprocess.run([HOST, *arguments], cwd=self.folder, env=self.env, text=True, capture_output=True)

    def play(self, lines, *arguments):
        (self.folder / "script").write_text("\n".join(lines))
        result = self.run_host("--headless", "--fixed-step", "--script", "script", *arguments)
        sys.stderr.write(result.stderr)
        return result.returncode, result.stdout.splitlines()

    def test_every_command(self):
        commands = ["until text:channel second", "tap tag:2", "type Ann Lee", "until text:entered Ann Lee",
                    "tap 400 400", "until text:sent Ann Lee", "back", "until text:back pressed",
                    "background", "until text:in background", "foreground", "until text:in foreground",
                    "drag 1000 150 1000 450", "gone text:Row 5.", "until text:Row 13.",
                    "until picture:commBtn/btn2_n.png", "until class:EditBox", "answered",
                    "shot scene.png", "dump before.json", "wait 100", "dump scene.json", "quit"]
        played = self.play(["# A comment.", ""] + commands + ["never read"],
                           "--set", "channel=first", "--set", "channel=second", "--size", "640x360")
        self.assertEqual(played, (0, ["ok"] * len(commands)))

        with Image.open(self.folder / "scene.png") as picture:
            self.assertEqual((picture.size, picture.convert("RGB").getpixel((5, 5))), ((1280, 720), (40, 60, 80)))
        stats = self.dump()["stats"]
        frames = stats["frame"] - json.loads((self.folder / "before.json").read_text())["stats"]["frame"]
        self.assertAlmostEqual(frames, 6002, delta=1)
        self.assertEqual(stats["missing_resources"], [])
        self.assertGreater(min(stats["draw_calls"], stats["live_objects"]), 0)
        box = next(node for node in nodes(self.dump()["scene"]) if node["tag"] == 2)
        self.assertEqual((box["class"], box["box"], box["visible"]), ("EditBox", [250, 475, 300, 50], True))
        self.assertEqual((self.folder / "vxgame").stat().st_mode & 0o777, 0o700)

    def test_until_waits_for_real_time_too(self):
        self.assertEqual(self.play(["tap text:Slow", "until text:answered"]), (0, ["ok", "ok"]))

    def test_until_gives_up(self):
        self.assertEqual(self.play(["until tag:99", "quit"]), (1, ["error: tag:99 is not shown after 30 s"]))

    def test_a_file_fails_when_the_game_ends_before_it(self):
        self.assertEqual(self.play(["tap text:Exit", "quit"]), (0, ["ok", "ok"]))
        self.assertEqual(self.play(["tap text:Exit", "back"]), (1, ["ok", "error: the game has ended"]))

    def test_seen_lists_every_class_that_was_on_stage_once(self):
        self.assertEqual(self.play(["until class:TableView", "quit"], "--seen", "seen.txt"), (0, ["ok", "ok"]))
        seen = (self.folder / "seen.txt").read_text().splitlines()
        self.assertEqual(seen, sorted(set(seen)))
        for name in ["Form", "EditBox", "Label", "TableView", "Scene"]:
            self.assertIn(name, seen)

    def test_checks_of_faults_and_holdings(self):
        lines = ["check", "mark", "steady 10", "footprint 1000", "tap text:Grow", "steady 10",
                 "tap text:Fail", "check"]
        host = self.start(HOST, "--headless", "--fixed-step", "--script", "-")
        answers = [self.ask(host, line) for line in lines]
        self.assertEqual(answers[:5], ["ok"] * 5)
        self.assertRegex(answers[5], r"^error: \d+ objects, \d+ textures, [\d.]+ MB after ")
        self.assertEqual(answers[6:], ["ok", "error: missing: form/missing.png; 1 script error"])
        self.assertRegex(self.ask(host, "steady"), "^error: steady needs PERCENT")
        self.assertEqual(self.ask(host, "dump scene.json"), "ok")
        stats = self.dump()["stats"]
        self.assertEqual((stats["script_errors"], stats["error_lines"], stats["unanswered"]), (1, 1, []))
        self.assertGreater(stats["memory_kb"], stats["empty_window_kb"])
        self.assertGreater(stats["textures"], 0)

    def test_standard_input_survives_errors_and_keeps_the_frames_running(self):
        host = self.start(HOST, "--headless", "--script", "-")
        for command in ["jump", "wait", "wait -1", "wait 1 2", "tap 5", "tap tag:x", "until Send", "drag 1 2 3",
                        "type text", "back now", "answered now", "shot", "shot /proc/none/a.png", "dump /proc/none/a.json"]:
            self.assertRegex(self.ask(host, command), "^error: .", command)

        frames = []
        for _ in range(2):
            self.assertEqual(self.ask(host, "dump scene.json"), "ok")
            frames.append(self.dump()["stats"]["frame"])
            self.assertRaises(subprocess.TimeoutExpired, host.wait, 1)
        self.assertGreater(frames[1], frames[0] + 2)
        host.stdin.close()
        self.assertEqual(host.wait(), 0)

    def test_a_wrong_command_line_is_one_line_and_exit_2(self):
        (self.folder / "settings.conf").write_text("colour=red\n")
        for arguments, word in [("--fast", "--fast"), ("--size 10", "WxH"), ("--size 10x10", "each side must be 64 to 8192"),
                                ("--size 640x9000", "each side must be 64 to 8192"), ("--data", "DIR"),
                                ("--set channel", "KEY=VALUE"), ("--set colour=red", "colour"),
                                ("--set apk_version=new", "apk_version"), ("--package .", "colour"),
                                ("--package nowhere", "nowhere"), ("--script nowhere", "nowhere"),
                                ("--data settings.conf", "data folder")]:
            with self.subTest(arguments):
                result = self.run_host("--headless", *arguments.split())
                self.assertEqual((result.returncode, result.stdout, result.stderr.count("\n")), (2, "", 1))
                self.assertIn(word, result.stderr)
        self.assertIn("--fixed-step", self.run_host("--help").stdout)

    def test_a_read_only_data_folder_is_one_line_and_exit_2(self):
        data = self.folder / "data"
        for folder in ["files", "databases", "sdcard"]:
            (data / folder).mkdir(parents=True)
        for folder in [data, *data.iterdir()]:
            folder.chmod(0o555)
        self.addCleanup(lambda: [folder.chmod(0o755) for folder in [data, *data.iterdir()]])
        # Root writes anywhere unless it gives that power up.
        unprivileged = ["setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"] if os.geteuid() == 0 else []
        result = subprocess.run([*unprivileged, HOST, "--headless", "--data", str(data)], cwd=self.folder,
                                env=self.env, text=True, capture_output=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr.count("\n")), (2, "", 1))
        self.assertIn("cannot write in the data folder", result.stderr)


class Play(HostTest):
    """./play checks the options before it builds or starts anything."""

    PLAY = Path(__file__).resolve().parents[2] / "play"

    def run_play(self, *arguments):
        return subprocess.run([self.PLAY, *arguments], cwd=self.folder, env=self.env, text=True, capture_output=True,
                              timeout=20)

    def test_a_wrong_option_is_one_line_and_exit_2_before_the_build(self):
        for arguments, line in [("--frobnicate", "./play: unknown option '--frobnicate' (see --help)"),
                                ("--address", "./play: --address needs an address"),
                                ("--join", "./play: --join needs an address"),
                                ("--world", "./play: --world needs a name"),
                                ("--world long --length", "./play: --length needs N"),
                                ("--address 127.0.0.9 --script", "./play: --script needs FILE or -"),
                                ("--headless --address 127.0.0.9", "./play: --address comes first")]:
            with self.subTest(arguments):
                result = self.run_play(*arguments.split())
                self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", line + "\n"))

    def test_a_value_that_the_game_would_refuse_is_one_line_and_exit_2_before_anything_starts(self):
        (self.folder / "file").write_text("")
        for arguments, line in [("--size abc", "--size needs WxH"),
                                ("--size 32x720", "--size 32x720: each side must be 64 to 8192"),
                                ("--set foo", "--set needs KEY=VALUE"),
                                ("--script /nonexistent", "cannot read the script '/nonexistent'"),
                                ("--package /nonexistent", "no package at '/nonexistent'"),
                                ("--world nosuch", "--world nosuch: no such world (there are: empty, long)"),
                                ("--world ../world", "--world ../world: no such world (there are: empty, long)"),
                                ("--world long --length 0", "--length 0: it must be a whole number from 1 on"),
                                ("--world long --length 2.5", "--length 2.5: it must be a whole number from 1 on"),
                                ("--world long --length -3", "--length -3: it must be a whole number from 1 on"),
                                ("--length 5", "--length is for --world long only"),
                                ("--headless --data file/data", "cannot make the data folder 'file/data'"),
                                ("--help --size abc", "--size needs WxH"),
                                ("--data ", "--data needs DIR"),
                                ("--seen ", "--seen needs FILE")]:
            with self.subTest(arguments):
                # A trailing blank gives an empty value.
                result = self.run_play(*arguments.split(" "))
                self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", f"./play: {line}\n"))
        self.assertFalse((self.folder / "vxgame").exists())

    def test_without_a_display_it_names_headless(self):
        for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(variable, None)
        result = self.run_play("--data", "data")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--headless", result.stderr)
        self.assertEqual(len(result.stderr.splitlines()), 1)
        self.assertFalse((self.folder / "data").exists())

    def test_help_prints_its_own_options_and_those_of_the_executable_without_a_build(self):
        usage = subprocess.run([HOST, "--help"], text=True, capture_output=True, check=True).stdout
        result = self.run_play("--help")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertIn("--build-only", result.stdout.split(usage)[0])
        self.assertTrue(result.stdout.endswith("\n\n" + usage))

    def test_it_knows_every_option_of_the_executable(self):
        usage = subprocess.run([HOST, "--help"], text=True, capture_output=True).stdout
        arguments = []
        for line in usage.splitlines():
            # The option and its value's name stand before the column of the descriptions.
            option = line[:line.find("   ", 4)].split() if line.startswith("  --") else []
            arguments += option[:1] + ["x"] * (len(option) > 1)
        self.assertEqual(arguments[:4], ["--package", "x", "--data", "x"])
        self.assertIn("--fixed-step", arguments)
        result = self.run_play(*arguments, "--frobnicate")
        self.assertEqual(result.stderr, "./play: unknown option '--frobnicate' (see --help)\n")


class Check(HostTest):
    """./check reads its arguments before it installs or builds anything."""

    CHECK = Path(__file__).resolve().parents[2] / "check"

    def run_check(self, *arguments):
        # A package tool that leaves a mark when it is asked anything.
        tools = self.folder / "tools"
        tools.mkdir(exist_ok=True)
        for name in ("apt-get", "dpkg-query", "cmake", "ctest"):
            (tools / name).write_text(f"#!/bin/sh\necho {name} >>'{self.folder}/called'\nexit 1\n")
            (tools / name).chmod(0o755)
        env = dict(self.env, PATH=f"{tools}:{os.environ['PATH']}")
        return subprocess.run([self.CHECK, *arguments], cwd=self.folder, env=env, text=True, capture_output=True,
                              timeout=20)

    def test_help_prints_the_usage_at_once(self):
        result = self.run_check("--help")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertIn("./check --fuzz NAME SECONDS", result.stdout)
        self.assertFalse((self.folder / "called").exists())

    def test_a_wrong_option_or_value_is_one_line_and_exit_2_before_anything_is_installed(self):
        for arguments, line in [("--bogus", "unknown option '--bogus' (see --help)"),
                                ("--fuzz", "--fuzz needs NAME SECONDS"),
                                ("--fuzz strings", "--fuzz needs NAME SECONDS"),
                                ("--fuzz strings 5x", "--fuzz: SECONDS must be a whole number from 1 on"),
                                ("--fuzz strings 0", "--fuzz: SECONDS must be a whole number from 1 on"),
                                ("--tsan now", "--tsan takes nothing after it"),
                                ("--gallery a b", "--gallery takes at most a PATTERN"),
                                ("Mail Chat", "one PATTERN at most (see --help)")]:
            with self.subTest(arguments):
                result = self.run_check(*arguments.split())
                self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", f"./check: {line}\n"))
        result = self.run_check("--fuzz", "nosuch", "5")
        self.assertEqual((result.returncode, result.stdout, result.stderr.count("\n")), (2, "", 1))
        self.assertIn("./check: --fuzz: no fuzzer 'nosuch' (one of: all ", result.stderr)
        self.assertIn(" strings ", result.stderr)
        self.assertFalse((self.folder / "called").exists())


class Window(HostTest):
    def xdotool(self, *arguments):
        return subprocess.check_output(["xdotool", *map(str, arguments)], env=self.env, text=True, timeout=60).strip()

    def test_click_type_escape_and_resize(self):
        server = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset")
        self.env.update(DISPLAY=":" + server.stdout.readline().strip(), SDL_VIDEODRIVER="x11")
        # With a display, SDL starts D-Bus, which keeps a buffer to the end.
        (self.folder / "leaks").write_text("leak:libdbus-1\n")
        self.env.update(LSAN_OPTIONS=f"suppressions={self.folder}/leaks")
        host = self.start(HOST, "--size", "640x360", "--script", "-")

        def expect(status):
            self.assertEqual(self.ask(host, "until text:" + status), "ok")

        expect("channel")
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "vxgame")
        self.xdotool("windowfocus", "--sync", window)
        self.ask(host, "wait 0.5")

        self.xdotool("mousemove", "--window", window, 200, 110, "click", 1)
        expect("editing")
        self.xdotool("type", "Anne")
        self.xdotool("key", "BackSpace", "Return")
        expect("entered Ann")
        self.assertEqual(self.ask(host, "gone text:Anne"), "ok")
        self.xdotool("key", "Escape")
        expect("back pressed")

        # The design area now lies between bars of 120 pixels.
        self.xdotool("windowsize", "--sync", window, 640, 600)
        self.ask(host, "wait 0.5")
        self.xdotool("mousemove", "--window", window, 200, 280, "click", 1)
        expect("sent Ann")

        self.assertEqual(self.ask(host, "quit"), "ok")
        self.assertEqual(host.wait(), 0)


if __name__ == "__main__":
    unittest.main()
