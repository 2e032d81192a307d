<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>等号对此表达式显示空结果：它不完整，或含有无法计算的部分</source>
        <translation>Equals shows no result for this expression: it is incomplete, or holds something that cannot be calculated</translation>
    </message>
    <message>
        <source>Verimo（电脑版）：手机模样的桌面计算器。</source>
        <translation>Verimo (desktop edition): a desktop calculator drawn as a phone.</translation>
    </message>
    <message>
        <source>打印等号对&lt;表达式&gt;显示的结果后退出，不开窗口，也无需显示器；结果为空时退出码为 1。</source>
        <translation>Print the result equals shows for &lt;expression&gt; and quit, without a window or a display; exit code 1 when the result is empty.</translation>
    </message>
    <message>
        <source>表达式</source>
        <translation>expression</translation>
    </message>
    <message>
        <source>启动窗口，显示框中是&lt;表达式&gt;，如同键入，尚未按等号。</source>
        <translation>Start the window with &lt;expression&gt; in the display, as if typed, equals not yet pressed.</translation>
    </message>
    <message>
        <source>与 --solve 同用：三角函数按弧度制计算。</source>
        <translation>With --solve: trigonometric functions read radians.</translation>
    </message>
    <message>
        <source>与 --solve 同用：三角函数按角度制计算（默认）。</source>
        <translation>With --solve: trigonometric functions read degrees (the default).</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--solve 与 --equation 只能选一个</source>
        <translation>--solve and --equation cannot be used together</translation>
    </message>
    <message>
        <source>--radians 与 --degrees 只能选一个</source>
        <translation>--radians and --degrees cannot be used together</translation>
    </message>
    <message>
        <source>--radians 与 --degrees 只与 --solve 同用</source>
        <translation>--radians and --degrees go with --solve only</translation>
    </message>
    <message>
        <source>显示版本后退出。</source>
        <translation>Show the version and quit.</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>用法：%1 [选项]</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name.</extracomment>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>选项：</source>
        <extracomment>The heading of the options&apos; list in --help.</extracomment>
        <translation>Options:</translation>
    </message>
    <message>
        <source>没有这个选项：%1</source>
        <extracomment>On standard error: the command line names options the program does not have. %1 is their names.</extracomment>
        <translation>No such option: %1</translation>
    </message>
    <message>
        <source>%1 后面缺少值</source>
        <extracomment>On standard error: an option that takes a value ends the command line. %1 is the option as typed.</extracomment>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <extracomment>On standard error: a value was given to an option that takes none. %1 is the option&apos;s name.</extracomment>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>显示这份帮助后退出。</source>
        <translation>Show this help and quit.</translation>
    </message>
</context>
<context>
    <name>ContactWindow</name>
    <message>
        <source>微信：</source>
        <extracomment>Label of the author&apos;s WeChat ID (WeChat: the Tencent messenger).</extracomment>
        <translation>WeChat:</translation>
    </message>
    <message>
        <source>新浪微博</source>
        <extracomment>Link to the author&apos;s page on Sina Weibo, the microblog service.</extracomment>
        <translation>Weibo</translation>
    </message>
    <message>
        <source>电子邮件：</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>官方网站</source>
        <extracomment>Link to the maker&apos;s website. Room for 47 pixels: about four letters.</extracomment>
        <translation>Site</translation>
    </message>
    <message>
        <source>飞信：</source>
        <extracomment>Label of the author&apos;s Fetion number (Fetion: China Mobile&apos;s messenger).</extracomment>
        <translation>Fetion:</translation>
    </message>
    <message>
        <source>腾讯QQ：</source>
        <extracomment>Label of the author&apos;s QQ number (QQ: the Tencent messenger).</extracomment>
        <translation>QQ:</translation>
    </message>
    <message>
        <source>作者联系方式</source>
        <extracomment>Title of the group of the author&apos;s contact IDs.</extracomment>
        <translation>Author&apos;s contacts</translation>
    </message>
    <message>
        <source>若担心病毒或隐私问题可从右边获取作者联系方式</source>
        <extracomment>Under the form: whoever would rather not send from this program can write to the author by the IDs on the right. The unit holds one line of 144 pixels (about 11 Chinese characters, 24 letters).</extracomment>
        <translation>Or use the IDs at right.</translation>
    </message>
    <message>
        <source>提交</source>
        <extracomment>The button that sends the feedback mail.</extracomment>
        <translation>Submit</translation>
    </message>
    <message>
        <source>QQ|手机|飞信|微信|微博</source>
        <extracomment>The kinds of contact detail, separated by &quot;|&quot;: QQ, mobile phone, Fetion, WeChat, Weibo. Keep their number and order. The field shows 29 pixels: about four letters or two Chinese characters each.</extracomment>
        <translation>QQ|Tel|FX|WX|WB</translation>
    </message>
    <message>
        <source>您的联系方式(必填)</source>
        <extracomment>Label of the contact detail the user must give. Room for 112 pixels.</extracomment>
        <translation>Your contact *</translation>
    </message>
    <message>
        <source>建议内容(必填)：</source>
        <extracomment>Label of the suggestion box, which the user must fill in. Room for 88 pixels (a &quot;*&quot; may mark the field as required).</extracomment>
        <translation>Suggestion *</translation>
    </message>
    <message>
        <source>正在连接网络...</source>
        <extracomment>Shown in the suggestion box while the mail server is being reached.</extracomment>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>意见反馈 - 直接提交</source>
        <extracomment>Title of the feedback form: the suggestion is sent from here directly.</extracomment>
        <translation>Feedback - sent directly</translation>
    </message>
    <message>
        <source>建议内容</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>Contact detail</translation>
    </message>
    <message>
        <source>联系方式类别</source>
        <translation>Contact type</translation>
    </message>
    <message>
        <source>腾讯QQ</source>
        <translation>Tencent QQ</translation>
    </message>
    <message>
        <source>飞信</source>
        <translation>Fetion</translation>
    </message>
    <message>
        <source>电子邮件</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>WeChat</translation>
    </message>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>意见反馈 若杀毒软件拦截发送邮件请允许</source>
        <extracomment>The feedback window&apos;s title: &quot;Feedback. If your antivirus program blocks the mail being sent, please allow it.&quot;</extracomment>
        <translation>Feedback - if your antivirus program blocks the mail, please allow it</translation>
    </message>
    <message>
        <source>QQ号已添加至系统剪辑版，可直接粘贴</source>
        <translation>The QQ number is on the clipboard, ready to paste.</translation>
    </message>
    <message>
        <source>飞信号已添加至系统剪辑版，可直接粘贴</source>
        <extracomment>Fetion: China Mobile&apos;s messenger.</extracomment>
        <translation>The Fetion number is on the clipboard, ready to paste.</translation>
    </message>
    <message>
        <source>邮件地址已添加至系统剪辑版，可直接粘贴</source>
        <translation>The email address is on the clipboard, ready to paste.</translation>
    </message>
    <message>
        <source>微信号已添加至系统剪辑版，可直接粘贴</source>
        <translation>The WeChat ID is on the clipboard, ready to paste.</translation>
    </message>
    <message>
        <source>请填写你的建议或联系方式！</source>
        <extracomment>The suggestion or the contact detail is empty.</extracomment>
        <translation>Please fill in your suggestion and your contact!</translation>
    </message>
    <message>
        <source>发送成功！感谢您的建议，我们会对此逐步完善！</source>
        <translation>Sent! Thank you for your suggestion; we will keep improving.</translation>
    </message>
    <message>
        <source>发送失败，请稍后重试！</source>
        <translation>Sending failed. Please try again later!</translation>
    </message>
    <message>
        <source>连接成功！</source>
        <extracomment>Shown in the suggestion box once the mail server has answered.</extracomment>
        <translation>Connected!</translation>
    </message>
    <message>
        <source>对不起，网络连接失败！您也可以到我们的官方网站%1进行反馈！</source>
        <extracomment>%1 is the website&apos;s address, where the user can give feedback instead.</extracomment>
        <translation>Sorry, the network connection failed! You can also give your feedback on our website, %1.</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Network connection failed</translation>
    </message>
    <message>
        <source>建议内容超过 1 MB，请删减后再提交！</source>
        <extracomment>The suggestion is over 1 MB (megabyte) long.</extracomment>
        <translation>The suggestion is over 1 MB. Please shorten it and submit again!</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>出错</source>
        <extracomment>The display&apos;s word for a result too large or too small to show (the calculator shows no exponent form). Short: it stands alone in the display, and the keys may continue it like a number.</extracomment>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Equals</name>
    <message>
        <source>底数或欲求其对数的数值不能小于等于零.</source>
        <extracomment>The argument (or base) of a logarithm is zero or negative.</extracomment>
        <translation>The base and the number of a logarithm must be greater than zero.</translation>
    </message>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>弧度制</source>
        <extracomment>Angle mode of an entry: its trigonometric functions read radians.</extracomment>
        <translation>Radians</translation>
    </message>
    <message>
        <source>角度制</source>
        <extracomment>Angle mode of an entry: its trigonometric functions read degrees.</extracomment>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>算式 %1 等于 %2</source>
        <extracomment>What a screen reader says for a line: &quot;expression %1 equals %2&quot;.</extracomment>
        <translation>%1 equals %2</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <extracomment>A line&apos;s tooltip: %1 the local time of the calculation, %2 its angle mode.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>使用结果</source>
        <extracomment>Puts the line&apos;s result into the display.</extracomment>
        <translation>Use Result</translation>
    </message>
    <message>
        <source>复制</source>
        <extracomment>Copies the selected lines.</extracomment>
        <translation>Copy</translation>
    </message>
    <message>
        <source>删除</source>
        <extracomment>Deletes the selected lines from the history.</extracomment>
        <translation>Delete</translation>
    </message>
    <message>
        <source>清除全部</source>
        <extracomment>Deletes the whole history.</extracomment>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>历史记录</source>
        <extracomment>The title of the window listing the past calculations (&quot;History&quot;).</extracomment>
        <translation>History</translation>
    </message>
    <message>
        <source>历史记录列表</source>
        <extracomment>What screen readers call the list of past calculations.</extracomment>
        <translation>History list</translation>
    </message>
    <message>
        <source>历史记录菜单</source>
        <extracomment>What screen readers call the list&apos;s context menu.</extracomment>
        <translation>History menu</translation>
    </message>
    <message>
        <source>确定要清除全部历史记录吗？</source>
        <extracomment>Asked before the whole history is deleted.</extracomment>
        <translation>Clear the whole history?</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>小数点</source>
        <extracomment>The decimal point key.</extracomment>
        <translation>Point</translation>
    </message>
    <message>
        <source>加</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>减</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>乘</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>除</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>等于</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>正弦</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>余弦</source>
        <translation>Cosine</translation>
    </message>
    <message>
        <source>正切</source>
        <translation>Tangent</translation>
    </message>
    <message>
        <source>自然对数</source>
        <extracomment>The natural logarithm key (ln).</extracomment>
        <translation>Natural logarithm</translation>
    </message>
    <message>
        <source>常用对数</source>
        <extracomment>The common logarithm key (log, base 10).</extracomment>
        <translation>Common logarithm</translation>
    </message>
    <message>
        <source>阶乘</source>
        <extracomment>The factorial key (!).</extracomment>
        <translation>Factorial</translation>
    </message>
    <message>
        <source>开方</source>
        <extracomment>The square root key.</extracomment>
        <translation>Square root</translation>
    </message>
    <message>
        <source>乘方</source>
        <extracomment>The power key (^).</extracomment>
        <translation>Power</translation>
    </message>
    <message>
        <source>左括号</source>
        <translation>Left parenthesis</translation>
    </message>
    <message>
        <source>右括号</source>
        <translation>Right parenthesis</translation>
    </message>
    <message>
        <source>圆周率</source>
        <extracomment>The key of the constant pi.</extracomment>
        <translation>Pi</translation>
    </message>
    <message>
        <source>自然常数</source>
        <extracomment>The key of the constant e.</extracomment>
        <translation>e</translation>
    </message>
    <message>
        <source>菜单</source>
        <extracomment>The menu soft key, which raises a panel-switch bar.</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>官网</source>
        <extracomment>The home soft key, which opens the website.</extracomment>
        <translation>Website</translation>
    </message>
    <message>
        <source>清空</source>
        <extracomment>The back soft key, which empties the display.</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>高级面板</source>
        <extracomment>The bar that slides in the keypad of scientific functions.</extracomment>
        <translation>Advanced panel</translation>
    </message>
    <message>
        <source>基本面板</source>
        <extracomment>The bar that slides back the basic keypad.</extracomment>
        <translation>Basic panel</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>复制结果</source>
        <extracomment>Copies the display&apos;s text to the clipboard.</extracomment>
        <translation>Copy Result</translation>
    </message>
    <message>
        <source>历史记录</source>
        <extracomment>Opens the window listing the past calculations.</extracomment>
        <translation>History</translation>
    </message>
    <message>
        <source>角度制</source>
        <extracomment>Angle mode: trigonometric functions read degrees.</extracomment>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>弧度制</source>
        <extracomment>Angle mode: trigonometric functions read radians.</extracomment>
        <translation>Radians</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>检测更新</source>
        <extracomment>Asks whether to look for a newer version on the website.</extracomment>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>访问官网</source>
        <extracomment>Opens the maker&apos;s website.</extracomment>
        <translation>Visit Website</translation>
    </message>
    <message>
        <source>联系作者</source>
        <extracomment>Opens a chat with the author in the web browser.</extracomment>
        <translation>Contact the Author</translation>
    </message>
    <message>
        <source>错误反馈</source>
        <extracomment>Opens the window that mails a suggestion or a bug report to the author.</extracomment>
        <translation>Send Feedback</translation>
    </message>
    <message>
        <source>协议声明(必看)</source>
        <extracomment>Shows the usage agreement; &quot;(必看)&quot; asks the user to read it.</extracomment>
        <translation>Agreement (Please Read)</translation>
    </message>
    <message>
        <source>最小化</source>
        <extracomment>Minimizes the calculator&apos;s window.</extracomment>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>退出</source>
        <extracomment>Ends the program.</extracomment>
        <translation>Quit</translation>
    </message>
    <message>
        <source>菜单</source>
        <extracomment>What screen readers call the popup menu (&quot;Menu&quot;).</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>窗口置顶</source>
        <translation>Always on Top</translation>
    </message>
    <message>
        <source>此桌面（Wayland）不允许程序把窗口置于其他窗口之上</source>
        <translation>This desktop (Wayland) does not let programs keep a window above the others</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>手机边框</source>
        <extracomment>The picture of the phone&apos;s frame around the calculator.</extracomment>
        <translation>Phone frame</translation>
    </message>
    <message>
        <source>状态栏</source>
        <extracomment>The phone&apos;s status bar (clock, signal and battery) at the top.</extracomment>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>键盘左边条</source>
        <extracomment>A dark strip left of the keypad, behind the phone&apos;s left bezel.</extracomment>
        <translation>Keypad edge</translation>
    </message>
    <message>
        <source>基本键盘</source>
        <translation>Basic keypad</translation>
    </message>
    <message>
        <source>高级键盘</source>
        <extracomment>The keypad of the scientific functions.</extracomment>
        <translation>Advanced keypad</translation>
    </message>
    <message>
        <source>Verimo（电脑版）</source>
        <extracomment>The window&apos;s title in the taskbar: the product&apos;s name and &quot;(desktop edition)&quot;.</extracomment>
        <translation>Verimo (Desktop)</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <extracomment>The &quot;&amp;&quot; marks the button&apos;s shortcut letter.</extracomment>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <extracomment>The &quot;&amp;&quot; marks the button&apos;s shortcut letter.</extracomment>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>SearchService</name>
    <message>
        <source>在桌面的搜索中计算输入的算式。</source>
        <translation>Calculates the arithmetic typed into the desktop&apos;s search.</translation>
    </message>
    <message>
        <source>作为 GNOME Shell 的搜索提供者。</source>
        <translation>Serve as GNOME Shell&apos;s search provider.</translation>
    </message>
    <message>
        <source>作为 KRunner 的插件。</source>
        <translation>Serve as a KRunner plugin.</translation>
    </message>
    <message>
        <source>无请求多少毫秒后退出（默认 30000）。</source>
        <translation>Quit after this many milliseconds without a request (default 30000).</translation>
    </message>
    <message>
        <source>--idle-ms 需要一个毫秒数</source>
        <extracomment>On standard error when --idle-ms is not a number, or below zero.</extracomment>
        <translation>--idle-ms needs a number of milliseconds</translation>
    </message>
    <message>
        <source>没有会话总线：%1</source>
        <extracomment>On standard error: the service cannot reach the desktop&apos;s session bus. %1 is D-Bus&apos;s own reason.</extracomment>
        <translation>no session bus: %1</translation>
    </message>
    <message>
        <source>无法在总线上提供 %1：%2</source>
        <extracomment>On standard error: another program holds the bus name, or the bus refused it. %1 is the bus name, %2 D-Bus&apos;s own reason.</extracomment>
        <translation>cannot serve %1 on the bus: %2</translation>
    </message>
    <message>
        <source>请给出 --gnome-shell、--krunner 或两者</source>
        <extracomment>On standard error when no desktop was named on the command line.</extracomment>
        <translation>give --gnome-shell, --krunner or both</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <extracomment>On standard error: words on the command line that are no option. %1 is those words.</extracomment>
        <translation>Unexpected argument: %1</translation>
    </message>
</context>
<context>
    <name>State</name>
    <message>
        <source>%1 不是本程序的状态文件，保持原样，窗口按默认设置启动</source>
        <translation>%1 is not this program&apos;s state file; it is left as it is, and the window starts with the defaults</translation>
    </message>
    <message>
        <source>状态文件 %1 不完整，窗口按默认设置启动</source>
        <translation>The state file %1 is incomplete; the window starts with the defaults</translation>
    </message>
    <message>
        <source>无法读取状态文件 %1（%2），保持原样，窗口按默认设置启动</source>
        <translation>Cannot read the state file %1 (%2); it is left as it is, and the window starts with the defaults</translation>
    </message>
    <message>
        <source>无法保存状态文件 %1（%2），此选择只在本次运行中有效</source>
        <translation>Cannot save the state file %1 (%2); the choice holds for this run only</translation>
    </message>
</context>
<context>
    <name>Website</name>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>新版本可能修复一些错误，是否前往官网查看是否有更新？</source>
        <extracomment>The update check: &quot;A new version may fix some errors. Go to the website to see whether there is an update?&quot; Answered Yes or No.</extracomment>
        <translation>A new version may fix some errors. Visit the website to see whether there is an update?</translation>
    </message>
    <message>
        <source>1、本程序为作者闲暇时所作；
2、本程序在计算相邻或相近小数（例如：3.16-3.15）时
   可能会出现错误；
3、程序虽可以进行科学运算，但请勿套用多重运算符号，
   作者不保证不会出现错误；
4、本程序与Verimo并不完全相同；
5、请勿使用本程序进行资金等重要项目的运算；
6、本程序在计算过程中出现的无限小数进行保留两位处理
    ，因此结果误差可能较大；
7、由此程序带来的一切经济或其他形式的纠纷，作者不承
   担任何责任；
8、使用本程序=接受此协议</source>
        <extracomment>The usage agreement, eight numbered points in short lines; a point&apos;s continuation lines are indented by spaces. Break the lines where they read well, at about 50 letters at most: the box wraps a longer line.</extracomment>
        <translation>1. The author wrote this program in spare time;
2. With close decimals (for example 3.16-3.15)
   the program may calculate wrongly;
3. The program can do scientific calculations,
   but do not chain several operators: the author
   cannot promise there will be no errors;
4. This program is not quite the same as Verimo;
5. Do not use this program for money or other
   important calculations;
6. Endless decimals met during a calculation are
   kept to two places, so a result may be far off;
7. The author takes no responsibility for any
   financial or other dispute this program gives
   rise to;
8. Using this program = accepting this agreement</translation>
    </message>
    <message>
        <source>协议声明</source>
        <extracomment>Caption of the usage agreement&apos;s box (&quot;Agreement&quot;).</extracomment>
        <translation>Agreement</translation>
    </message>
</context>
</TS>
