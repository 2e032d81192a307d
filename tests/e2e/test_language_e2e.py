"""The real binary in each of its languages, as a user and a screen reader see it.

For the design's Simplified Chinese, Traditional Chinese and English, chosen
by LANGUAGE and LANG as a desktop sets them: the window's title, the main
menu's items read over the accessibility bus (the menu is found as a screen
reader finds it, by the focus event of its first item), a message box's
text and button, and the display's word for a result in exponent form. The
setting 界面语言 wins over the desktop; a history written in English reads
right in Chinese; and the design's first frame is the committed reference.

Runs in a private Xvfb with its own session bus and accessibility bus, like
test_atspi_e2e.py; skipped where those tools are not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_app  # noqa: E402
from xvfb_app import XvfbApp, binary

# The accessibility test's bus set-up and its helpers for the tree.
from test_atspi_e2e import (WAIT, descendants,  # noqa: E402
                            run_on_own_session_bus, safe)
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# What each language shows. The menu lists its level-1 items, then the help
# submenu's; "-" is a separator.
LANGUAGES = {
    "design": {
        "env": {"LANG": "zh_CN.UTF-8"},
        "title": "Verimo（电脑版）",
        "menu": ["复制结果", "历史记录", "角度制", "弧度制", "-", "帮助", "协议声明(必看)", "-",
                 "窗口置顶", "最小化", "退出"],
        "help": ["检测更新", "访问官网", "联系作者", "错误反馈"],
        "agreement": ("协议声明", "1、本程序为作者闲暇时所作；", "确定"),
        "display": "显示", "plus": "加", "equals": "等于", "history": "历史记录",
        "error": "出错",
    },
    "zh_TW": {
        "env": {"LANGUAGE": "zh_TW", "LANG": "zh_TW.UTF-8"},
        "title": "Verimo（電腦版）",
        "menu": ["複製結果", "歷史紀錄", "角度制", "弧度制", "-", "說明", "協議聲明(必讀)", "-",
                 "視窗置頂", "最小化", "結束"],
        "help": ["檢查更新", "造訪官網", "聯絡作者", "錯誤回報"],
        "agreement": ("協議聲明", "1、本程式為作者閒暇時所作；", "確定"),
        "display": "顯示", "plus": "加", "equals": "等於", "history": "歷史紀錄",
        "error": "錯誤",
    },
    "en": {
        "env": {"LANGUAGE": "en", "LANG": "en_US.UTF-8"},
        "title": "Verimo (Desktop)",
        "menu": ["Copy Result", "History", "Degrees", "Radians", "-", "Help",
                 "Agreement (Please Read)", "-", "Always on Top", "Minimize", "Quit"],
        "help": ["Check for Updates", "Visit Website", "Contact the Author", "Send Feedback"],
        "agreement": ("Agreement", "1. The author wrote this program in spare time;", "OK"),
        "display": "Display", "plus": "Plus", "equals": "Equals", "history": "History",
        "error": "Error",
    },
}


def children(node):
    """The node's children, skipping those the bus cannot give yet."""
    for i in range(safe(lambda: node.childCount, 0)):
        child = safe(lambda: node.getChildAtIndex(i))
        if child is not None:
            yield child


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


class Screen:
    """The program under a screen reader: its tree and the events it sends."""

    def __init__(self, test, env):
        import pyatspi
        from gi.repository import GLib
        self.R = pyatspi
        self.context = GLib.MainContext.default()
        self.focused = []
        self.listener = lambda event: self.focused.append(event.source)
        pyatspi.Registry.registerEventListener(self.listener, "object:state-changed:focused")
        self.x = XvfbApp(binary(), env=dict({"QT_ACCESSIBILITY": "1",
                                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}, **env))
        self.x.start_server()
        test.addCleanup(self.stop)
        self.x.start_app(timeout=WAIT)

    def stop(self):
        self.R.Registry.deregisterEventListener(self.listener, "object:state-changed:focused")
        self.x.stop()

    def wait_for(self, what, condition):
        def pumped():
            while self.context.iteration(False):
                pass
            return condition()
        return xvfb_app.wait_for(what, pumped, WAIT, interval=0.1)

    def application(self):
        # The program of this screen, by its process: the registry may still
        # list an earlier screen's program, gone but not yet noticed.
        desktop = self.R.Registry.getDesktop(0)
        return next((a for a in children(desktop)
                     if safe(lambda: a.get_process_id()) == self.x.app.pid), None)

    def top_level(self, name, complete=lambda node: True):
        app = self.application()
        if app is None:
            return None
        return next((w for w in children(app)
                     if safe(lambda: w.name) == name and safe(lambda: complete(w))), None)

    def window(self, title):
        # The tree is complete once the clock, the last unit made, is in it.
        return self.wait_for("the main window in the accessibility tree", lambda: self.top_level(
            title, lambda w: any(safe(lambda: d.getRole()) == self.R.ROLE_LABEL
                                 for d in descendants(w))))

    def named(self, root, name, roles):
        return next((n for n in descendants(root)
                     if safe(lambda: n.name) == name and safe(lambda: n.getRole()) in roles), None)

    def open_menu(self):
        """The popup menu, opened on the top bezel and found by its first
        item taking the focus."""
        self.focused.clear()
        self.x.press(160, 20, button=3)
        self.x.release(3)
        self.x.key("Down")
        item = self.wait_for("a menu item taking the focus", lambda: next(
            (s for s in self.focused if safe(lambda: s.getRole()) == self.R.ROLE_MENU_ITEM),
            None))
        return item.parent

    def captions(self, menu):
        return ["-" if n.getRole() == self.R.ROLE_SEPARATOR else n.name for n in children(menu)]

    def choose(self, menu, caption):
        item = next(n for n in children(menu) if n.name == caption)
        item.queryAction().doAction(0)


class LanguageTest(unittest.TestCase):
    def check_language(self, name):
        want = LANGUAGES[name]
        s = Screen(self, want["env"])
        R = s.R
        window = s.window(want["title"])
        self.assertEqual(s.x.run("xdotool", "getwindowname", s.x.window).strip(), want["title"])

        menu = s.open_menu()
        self.assertEqual(s.captions(menu), want["menu"])
        help_item = next(n for n in children(menu) if n.name == want["menu"][5])
        self.assertEqual(s.captions(next(children(help_item))), want["help"])

        # The agreement: caption, first line and button in the language.
        caption, first_line, ok = want["agreement"]
        s.choose(menu, want["menu"][6])
        box = s.wait_for("the agreement's box", lambda: s.top_level(
            caption, lambda w: s.named(w, ok, {R.ROLE_PUSH_BUTTON}) is not None))
        texts = [n.name for n in descendants(box) if safe(lambda: n.getRole()) == R.ROLE_LABEL]
        self.assertTrue(any((t or "").startswith(first_line) for t in texts), texts)
        s.named(box, ok, {R.ROLE_PUSH_BUTTON}).queryAction().doAction(0)
        s.wait_for("the agreement's box to close", lambda: s.top_level(caption) is None)

        # A result in exponent form shows the language's word, which the
        # keys then continue like a number, and which equals reads as the
        # engine's own error text: an expression with no value.
        display = s.named(window, want["display"], {R.ROLE_TEXT, R.ROLE_ENTRY})
        s.x.click(150, 104)
        s.x.type("10^20")
        s.x.key("Return")
        s.wait_for(f"{want['error']!r} in the display",
                   lambda: safe(lambda: text_of(display)) == want["error"])
        s.named(window, want["plus"], {R.ROLE_PUSH_BUTTON}).queryAction().doAction(0)
        s.wait_for("the plus sign after it",
                   lambda: safe(lambda: text_of(display)) == want["error"] + "+")
        s.named(window, "1", {R.ROLE_PUSH_BUTTON}).queryAction().doAction(0)
        s.wait_for("the 1 after it", lambda: safe(lambda: text_of(display)) == want["error"] + "+1")
        s.named(window, want["equals"], {R.ROLE_PUSH_BUTTON}).queryAction().doAction(0)
        s.wait_for("the empty result", lambda: safe(lambda: text_of(display)) == "")

    def test_simplified_chinese(self):
        self.check_language("design")

    def test_traditional_chinese(self):
        self.check_language("zh_TW")

    def test_english(self):
        self.check_language("en")

    def title_with(self, env):
        x = XvfbApp(binary(), env=env)
        self.addCleanup(x.stop)
        x.start_server()
        x.start_app(timeout=WAIT)
        return x.run("xdotool", "getwindowname", x.window).strip()

    def test_the_setting_wins_and_the_desktop_list_falls_through(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder, True)
        cases = [
            ({"LANG": "zh_TW.UTF-8"}, "English", LANGUAGES["en"]["title"]),
            ({"LANGUAGE": "en", "LANG": "en_US.UTF-8"}, "简体中文", LANGUAGES["design"]["title"]),
            ({"LANG": "zh_CN.UTF-8"}, "繁體中文", LANGUAGES["zh_TW"]["title"]),
            ({"LANGUAGE": "fr:zh_HK", "LANG": "fr_FR.UTF-8"}, "自动", LANGUAGES["zh_TW"]["title"]),
            ({"LANGUAGE": "fr:de", "LANG": "fr_FR.UTF-8"}, "自动", LANGUAGES["en"]["title"]),
            ({"LANG": "C.UTF-8"}, "自动", LANGUAGES["design"]["title"]),
        ]
        for i, (env, setting, title) in enumerate(cases):
            with self.subTest(env=env, setting=setting):
                path = os.path.join(folder, f"settings{i}.ini")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(f"界面语言 = {setting}\n")
                self.assertEqual(self.title_with(dict(env, VERIMO_SETTINGS=path)), title)

    def history_lines(self, language, data_home):
        want = LANGUAGES[language]
        s = Screen(self, dict(want["env"], XDG_DATA_HOME=data_home))
        s.window(want["title"])
        s.choose(s.open_menu(), want["history"])
        history = s.wait_for("the history window", lambda: s.top_level(
            want["history"], lambda w: any(safe(lambda: d.getRole()) == s.R.ROLE_LIST_ITEM
                                           for d in descendants(w))))
        lines = [d.name for d in descendants(history) if d.getRole() == s.R.ROLE_LIST_ITEM]
        s.stop()
        return lines

    def test_a_history_written_in_english_reads_right_in_chinese(self):
        data_home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, data_home, True)
        x = XvfbApp(binary(), env=dict(LANGUAGES["en"]["env"], XDG_DATA_HOME=data_home))
        self.addCleanup(x.stop)
        x.start_server()
        x.start_app(timeout=WAIT)
        x.click(150, 104)
        x.type("10^20")
        x.key("Return")
        self.assertEqual(x.wait_for_display("Error"), "Error")
        path = os.path.join(data_home, "verimo", "history")
        # The file holds the engine's text, whatever the language.
        xvfb_app.wait_for("the entry in the file",
                          lambda: os.path.exists(path) and "\t10^20\t出错\n" in open(
                              path, encoding="utf-8").read(), WAIT)
        x.stop()
        lines = self.history_lines("design", data_home)
        self.assertTrue(lines and "出错" in lines[-1] and "Error" not in lines[-1], lines)
        lines = self.history_lines("zh_TW", data_home)
        self.assertTrue(lines and "錯誤" in lines[-1] and "出错" not in lines[-1], lines)

    def test_the_design_languages_first_frame_is_the_reference(self):
        # Painted as the reference was grabbed: the clock and the display,
        # which depend on the time and the fonts, grey; outside the shape
        # the server's white root shows.
        for env in [{"LANG": "zh_CN.UTF-8"}, {"LANG": "C.UTF-8"}]:
            with self.subTest(env=env):
                x = XvfbApp(binary(), env=env)
                self.addCleanup(x.stop)
                x.start_server()
                x.start_app(timeout=WAIT)
                # The pointer, which starts in the middle of the screen, away
                # from the keys, which it would show in their mouse-over
                # pictures.
                x.xdotool("mousemove", "5", "5")
                x.wait_still()
                shot = x.screenshot("first_frame_" + env["LANG"] + ".png")
                left, top, width, height = x.geometry()
                masked = shot + ".masked.png"
                x.run("convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                      "-fill", "#a0a0a4", "-draw", "rectangle 264,42 311,57",
                      "-draw", "rectangle 27,76 297,132", "-depth", "8", "-type", "TrueColor",
                      masked)
                reference = os.path.join(SOURCE_DIR, "tests", "app", "first_frame.png")
                out = subprocess.run(["compare", "-metric", "AE", masked, reference, "null:"],
                                     env=x.env(), capture_output=True, text=True, timeout=60)
                self.assertEqual(out.stderr.strip(), "0", "pixels that differ")
                x.stop()


if __name__ == "__main__":
    run_on_own_session_bus("the language test")
