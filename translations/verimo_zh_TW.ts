<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>等号对此表达式显示空结果：它不完整，或含有无法计算的部分</source>
        <translation>等號對此算式顯示空結果：算式不完整，或含有無法計算的部分</translation>
    </message>
    <message>
        <source>Verimo（电脑版）：手机模样的桌面计算器。</source>
        <translation>Verimo（電腦版）：手機模樣的桌面計算機。</translation>
    </message>
    <message>
        <source>打印等号对&lt;表达式&gt;显示的结果后退出，不开窗口，也无需显示器；结果为空时退出码为 1。</source>
        <translation>印出等號對&lt;算式&gt;顯示的結果後結束，不開視窗，也不需要顯示器；結果為空時結束碼為 1。</translation>
    </message>
    <message>
        <source>表达式</source>
        <translation>算式</translation>
    </message>
    <message>
        <source>启动窗口，显示框中是&lt;表达式&gt;，如同键入，尚未按等号。</source>
        <translation>啟動視窗，顯示框中是&lt;算式&gt;，如同鍵入，尚未按等號。</translation>
    </message>
    <message>
        <source>与 --solve 同用：三角函数按弧度制计算。</source>
        <translation>與 --solve 同用：三角函數以弧度計算。</translation>
    </message>
    <message>
        <source>与 --solve 同用：三角函数按角度制计算（默认）。</source>
        <translation>與 --solve 同用：三角函數以角度計算（預設）。</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>多餘的參數：%1</translation>
    </message>
    <message>
        <source>--solve 与 --equation 只能选一个</source>
        <translation>--solve 與 --equation 只能擇一</translation>
    </message>
    <message>
        <source>--radians 与 --degrees 只能选一个</source>
        <translation>--radians 與 --degrees 只能擇一</translation>
    </message>
    <message>
        <source>--radians 与 --degrees 只与 --solve 同用</source>
        <translation>--radians 與 --degrees 只能與 --solve 同用</translation>
    </message>
    <message>
        <source>显示版本后退出。</source>
        <translation>顯示版本後結束。</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>用法：%1 [选项]</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name.</extracomment>
        <translation>用法：%1 [選項]</translation>
    </message>
    <message>
        <source>选项：</source>
        <extracomment>The heading of the options&apos; list in --help.</extracomment>
        <translation>選項：</translation>
    </message>
    <message>
        <source>没有这个选项：%1</source>
        <extracomment>On standard error: the command line names options the program does not have. %1 is their names.</extracomment>
        <translation>沒有這個選項：%1</translation>
    </message>
    <message>
        <source>%1 后面缺少值</source>
        <extracomment>On standard error: an option that takes a value ends the command line. %1 is the option as typed.</extracomment>
        <translation>%1 後面缺少值</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <extracomment>On standard error: a value was given to an option that takes none. %1 is the option&apos;s name.</extracomment>
        <translation>%1 不帶值</translation>
    </message>
    <message>
        <source>显示这份帮助后退出。</source>
        <translation>顯示這份說明後結束。</translation>
    </message>
</context>
<context>
    <name>ContactWindow</name>
    <message>
        <source>微信：</source>
        <extracomment>Label of the author&apos;s WeChat ID (WeChat: the Tencent messenger).</extracomment>
        <translation>微信：</translation>
    </message>
    <message>
        <source>新浪微博</source>
        <extracomment>Link to the author&apos;s page on Sina Weibo, the microblog service.</extracomment>
        <translation>新浪微博</translation>
    </message>
    <message>
        <source>电子邮件：</source>
        <translation>電子郵件：</translation>
    </message>
    <message>
        <source>官方网站</source>
        <extracomment>Link to the maker&apos;s website. Room for 47 pixels: about four letters.</extracomment>
        <translation>官網</translation>
    </message>
    <message>
        <source>飞信：</source>
        <extracomment>Label of the author&apos;s Fetion number (Fetion: China Mobile&apos;s messenger).</extracomment>
        <translation>飛信：</translation>
    </message>
    <message>
        <source>腾讯QQ：</source>
        <extracomment>Label of the author&apos;s QQ number (QQ: the Tencent messenger).</extracomment>
        <translation>騰訊QQ：</translation>
    </message>
    <message>
        <source>作者联系方式</source>
        <extracomment>Title of the group of the author&apos;s contact IDs.</extracomment>
        <translation>作者聯絡方式</translation>
    </message>
    <message>
        <source>若担心病毒或隐私问题可从右边获取作者联系方式</source>
        <extracomment>Under the form: whoever would rather not send from this program can write to the author by the IDs on the right. The unit holds one line of 144 pixels (about 11 Chinese characters, 24 letters).</extracomment>
        <translation>擔心隱私可改用右側聯絡</translation>
    </message>
    <message>
        <source>提交</source>
        <extracomment>The button that sends the feedback mail.</extracomment>
        <translation>送出</translation>
    </message>
    <message>
        <source>QQ|手机|飞信|微信|微博</source>
        <extracomment>The kinds of contact detail, separated by &quot;|&quot;: QQ, mobile phone, Fetion, WeChat, Weibo. Keep their number and order. The field shows 29 pixels: about four letters or two Chinese characters each.</extracomment>
        <translation>QQ|手機|飛信|微信|微博</translation>
    </message>
    <message>
        <source>您的联系方式(必填)</source>
        <extracomment>Label of the contact detail the user must give. Room for 112 pixels.</extracomment>
        <translation>您的聯絡方式(必填)</translation>
    </message>
    <message>
        <source>建议内容(必填)：</source>
        <extracomment>Label of the suggestion box, which the user must fill in. Room for 88 pixels (a &quot;*&quot; may mark the field as required).</extracomment>
        <translation>建議(必填)：</translation>
    </message>
    <message>
        <source>正在连接网络...</source>
        <extracomment>Shown in the suggestion box while the mail server is being reached.</extracomment>
        <translation>正在連線網路...</translation>
    </message>
    <message>
        <source>意见反馈 - 直接提交</source>
        <extracomment>Title of the feedback form: the suggestion is sent from here directly.</extracomment>
        <translation>意見回饋 - 直接送出</translation>
    </message>
    <message>
        <source>建议内容</source>
        <translation>建議內容</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>聯絡方式</translation>
    </message>
    <message>
        <source>联系方式类别</source>
        <translation>聯絡方式類別</translation>
    </message>
    <message>
        <source>腾讯QQ</source>
        <translation>騰訊QQ</translation>
    </message>
    <message>
        <source>飞信</source>
        <translation>飛信</translation>
    </message>
    <message>
        <source>电子邮件</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>微信</translation>
    </message>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>訊息：</translation>
    </message>
    <message>
        <source>意见反馈 若杀毒软件拦截发送邮件请允许</source>
        <extracomment>The feedback window&apos;s title: &quot;Feedback. If your antivirus program blocks the mail being sent, please allow it.&quot;</extracomment>
        <translation>意見回饋 若防毒軟體攔截寄送郵件請允許</translation>
    </message>
    <message>
        <source>QQ号已添加至系统剪辑版，可直接粘贴</source>
        <translation>QQ號碼已複製到剪貼簿，可直接貼上</translation>
    </message>
    <message>
        <source>飞信号已添加至系统剪辑版，可直接粘贴</source>
        <extracomment>Fetion: China Mobile&apos;s messenger.</extracomment>
        <translation>飛信號碼已複製到剪貼簿，可直接貼上</translation>
    </message>
    <message>
        <source>邮件地址已添加至系统剪辑版，可直接粘贴</source>
        <translation>郵件地址已複製到剪貼簿，可直接貼上</translation>
    </message>
    <message>
        <source>微信号已添加至系统剪辑版，可直接粘贴</source>
        <translation>微信帳號已複製到剪貼簿，可直接貼上</translation>
    </message>
    <message>
        <source>请填写你的建议或联系方式！</source>
        <extracomment>The suggestion or the contact detail is empty.</extracomment>
        <translation>請填寫你的建議或聯絡方式！</translation>
    </message>
    <message>
        <source>发送成功！感谢您的建议，我们会对此逐步完善！</source>
        <translation>傳送成功！感謝您的建議，我們會逐步改善！</translation>
    </message>
    <message>
        <source>发送失败，请稍后重试！</source>
        <translation>傳送失敗，請稍後再試！</translation>
    </message>
    <message>
        <source>连接成功！</source>
        <extracomment>Shown in the suggestion box once the mail server has answered.</extracomment>
        <translation>連線成功！</translation>
    </message>
    <message>
        <source>对不起，网络连接失败！您也可以到我们的官方网站%1进行反馈！</source>
        <extracomment>%1 is the website&apos;s address, where the user can give feedback instead.</extracomment>
        <translation>抱歉，網路連線失敗！您也可以到我們的官方網站%1進行回饋！</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>網路連線失敗</translation>
    </message>
    <message>
        <source>建议内容超过 1 MB，请删减后再提交！</source>
        <extracomment>The suggestion is over 1 MB (megabyte) long.</extracomment>
        <translation>建議內容超過 1 MB，請刪減後再送出！</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>出错</source>
        <extracomment>The display&apos;s word for a result too large or too small to show (the calculator shows no exponent form). Short: it stands alone in the display, and the keys may continue it like a number.</extracomment>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>Equals</name>
    <message>
        <source>底数或欲求其对数的数值不能小于等于零.</source>
        <extracomment>The argument (or base) of a logarithm is zero or negative.</extracomment>
        <translation>底數或欲求其對數的數值不能小於等於零。</translation>
    </message>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>訊息：</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>弧度制</source>
        <extracomment>Angle mode of an entry: its trigonometric functions read radians.</extracomment>
        <translation>弧度制</translation>
    </message>
    <message>
        <source>角度制</source>
        <extracomment>Angle mode of an entry: its trigonometric functions read degrees.</extracomment>
        <translation>角度制</translation>
    </message>
    <message>
        <source>算式 %1 等于 %2</source>
        <extracomment>What a screen reader says for a line: &quot;expression %1 equals %2&quot;.</extracomment>
        <translation>算式 %1 等於 %2</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <extracomment>A line&apos;s tooltip: %1 the local time of the calculation, %2 its angle mode.</extracomment>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>使用结果</source>
        <extracomment>Puts the line&apos;s result into the display.</extracomment>
        <translation>使用結果</translation>
    </message>
    <message>
        <source>复制</source>
        <extracomment>Copies the selected lines.</extracomment>
        <translation>複製</translation>
    </message>
    <message>
        <source>删除</source>
        <extracomment>Deletes the selected lines from the history.</extracomment>
        <translation>刪除</translation>
    </message>
    <message>
        <source>清除全部</source>
        <extracomment>Deletes the whole history.</extracomment>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>历史记录</source>
        <extracomment>The title of the window listing the past calculations (&quot;History&quot;).</extracomment>
        <translation>歷史紀錄</translation>
    </message>
    <message>
        <source>历史记录列表</source>
        <extracomment>What screen readers call the list of past calculations.</extracomment>
        <translation>歷史紀錄清單</translation>
    </message>
    <message>
        <source>历史记录菜单</source>
        <extracomment>What screen readers call the list&apos;s context menu.</extracomment>
        <translation>歷史紀錄選單</translation>
    </message>
    <message>
        <source>确定要清除全部历史记录吗？</source>
        <extracomment>Asked before the whole history is deleted.</extracomment>
        <translation>確定要清除全部歷史紀錄嗎？</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>小数点</source>
        <extracomment>The decimal point key.</extracomment>
        <translation>小數點</translation>
    </message>
    <message>
        <source>加</source>
        <translation>加</translation>
    </message>
    <message>
        <source>减</source>
        <translation>減</translation>
    </message>
    <message>
        <source>乘</source>
        <translation>乘</translation>
    </message>
    <message>
        <source>除</source>
        <translation>除</translation>
    </message>
    <message>
        <source>等于</source>
        <translation>等於</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>正弦</source>
        <translation>正弦</translation>
    </message>
    <message>
        <source>余弦</source>
        <translation>餘弦</translation>
    </message>
    <message>
        <source>正切</source>
        <translation>正切</translation>
    </message>
    <message>
        <source>自然对数</source>
        <extracomment>The natural logarithm key (ln).</extracomment>
        <translation>自然對數</translation>
    </message>
    <message>
        <source>常用对数</source>
        <extracomment>The common logarithm key (log, base 10).</extracomment>
        <translation>常用對數</translation>
    </message>
    <message>
        <source>阶乘</source>
        <extracomment>The factorial key (!).</extracomment>
        <translation>階乘</translation>
    </message>
    <message>
        <source>开方</source>
        <extracomment>The square root key.</extracomment>
        <translation>開根號</translation>
    </message>
    <message>
        <source>乘方</source>
        <extracomment>The power key (^).</extracomment>
        <translation>次方</translation>
    </message>
    <message>
        <source>左括号</source>
        <translation>左括號</translation>
    </message>
    <message>
        <source>右括号</source>
        <translation>右括號</translation>
    </message>
    <message>
        <source>圆周率</source>
        <extracomment>The key of the constant pi.</extracomment>
        <translation>圓周率</translation>
    </message>
    <message>
        <source>自然常数</source>
        <extracomment>The key of the constant e.</extracomment>
        <translation>自然常數</translation>
    </message>
    <message>
        <source>菜单</source>
        <extracomment>The menu soft key, which raises a panel-switch bar.</extracomment>
        <translation>選單</translation>
    </message>
    <message>
        <source>官网</source>
        <extracomment>The home soft key, which opens the website.</extracomment>
        <translation>官網</translation>
    </message>
    <message>
        <source>清空</source>
        <extracomment>The back soft key, which empties the display.</extracomment>
        <translation>清除</translation>
    </message>
    <message>
        <source>高级面板</source>
        <extracomment>The bar that slides in the keypad of scientific functions.</extracomment>
        <translation>進階面板</translation>
    </message>
    <message>
        <source>基本面板</source>
        <extracomment>The bar that slides back the basic keypad.</extracomment>
        <translation>基本面板</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>复制结果</source>
        <extracomment>Copies the display&apos;s text to the clipboard.</extracomment>
        <translation>複製結果</translation>
    </message>
    <message>
        <source>历史记录</source>
        <extracomment>Opens the window listing the past calculations.</extracomment>
        <translation>歷史紀錄</translation>
    </message>
    <message>
        <source>角度制</source>
        <extracomment>Angle mode: trigonometric functions read degrees.</extracomment>
        <translation>角度制</translation>
    </message>
    <message>
        <source>弧度制</source>
        <extracomment>Angle mode: trigonometric functions read radians.</extracomment>
        <translation>弧度制</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>检测更新</source>
        <extracomment>Asks whether to look for a newer version on the website.</extracomment>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>访问官网</source>
        <extracomment>Opens the maker&apos;s website.</extracomment>
        <translation>造訪官網</translation>
    </message>
    <message>
        <source>联系作者</source>
        <extracomment>Opens a chat with the author in the web browser.</extracomment>
        <translation>聯絡作者</translation>
    </message>
    <message>
        <source>错误反馈</source>
        <extracomment>Opens the window that mails a suggestion or a bug report to the author.</extracomment>
        <translation>錯誤回報</translation>
    </message>
    <message>
        <source>协议声明(必看)</source>
        <extracomment>Shows the usage agreement; &quot;(必看)&quot; asks the user to read it.</extracomment>
        <translation>協議聲明(必讀)</translation>
    </message>
    <message>
        <source>最小化</source>
        <extracomment>Minimizes the calculator&apos;s window.</extracomment>
        <translation>最小化</translation>
    </message>
    <message>
        <source>退出</source>
        <extracomment>Ends the program.</extracomment>
        <translation>結束</translation>
    </message>
    <message>
        <source>菜单</source>
        <extracomment>What screen readers call the popup menu (&quot;Menu&quot;).</extracomment>
        <translation>選單</translation>
    </message>
    <message>
        <source>窗口置顶</source>
        <translation>視窗置頂</translation>
    </message>
    <message>
        <source>此桌面（Wayland）不允许程序把窗口置于其他窗口之上</source>
        <translation>此桌面（Wayland）不允許程式把視窗置於其他視窗之上</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>显示</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>手机边框</source>
        <extracomment>The picture of the phone&apos;s frame around the calculator.</extracomment>
        <translation>手機邊框</translation>
    </message>
    <message>
        <source>状态栏</source>
        <extracomment>The phone&apos;s status bar (clock, signal and battery) at the top.</extracomment>
        <translation>狀態列</translation>
    </message>
    <message>
        <source>键盘左边条</source>
        <extracomment>A dark strip left of the keypad, behind the phone&apos;s left bezel.</extracomment>
        <translation>鍵盤左側條</translation>
    </message>
    <message>
        <source>基本键盘</source>
        <translation>基本鍵盤</translation>
    </message>
    <message>
        <source>高级键盘</source>
        <extracomment>The keypad of the scientific functions.</extracomment>
        <translation>進階鍵盤</translation>
    </message>
    <message>
        <source>Verimo（电脑版）</source>
        <extracomment>The window&apos;s title in the taskbar: the product&apos;s name and &quot;(desktop edition)&quot;.</extracomment>
        <translation>Verimo（電腦版）</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>復原(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪下(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>複製(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼上(&amp;P)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <extracomment>The &quot;&amp;&quot; marks the button&apos;s shortcut letter.</extracomment>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <extracomment>The &quot;&amp;&quot; marks the button&apos;s shortcut letter.</extracomment>
        <translation>否(&amp;N)</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>復原(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪下(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>複製(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼上(&amp;P)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
</context>
<context>
    <name>SearchService</name>
    <message>
        <source>在桌面的搜索中计算输入的算式。</source>
        <translation>在桌面的搜尋中計算輸入的算式。</translation>
    </message>
    <message>
        <source>作为 GNOME Shell 的搜索提供者。</source>
        <translation>作為 GNOME Shell 的搜尋提供者。</translation>
    </message>
    <message>
        <source>作为 KRunner 的插件。</source>
        <translation>作為 KRunner 的外掛。</translation>
    </message>
    <message>
        <source>无请求多少毫秒后退出（默认 30000）。</source>
        <translation>閒置多少毫秒後結束（預設 30000）。</translation>
    </message>
    <message>
        <source>--idle-ms 需要一个毫秒数</source>
        <extracomment>On standard error when --idle-ms is not a number, or below zero.</extracomment>
        <translation>--idle-ms 需要一個毫秒數</translation>
    </message>
    <message>
        <source>没有会话总线：%1</source>
        <extracomment>On standard error: the service cannot reach the desktop&apos;s session bus. %1 is D-Bus&apos;s own reason.</extracomment>
        <translation>沒有工作階段匯流排：%1</translation>
    </message>
    <message>
        <source>无法在总线上提供 %1：%2</source>
        <extracomment>On standard error: another program holds the bus name, or the bus refused it. %1 is the bus name, %2 D-Bus&apos;s own reason.</extracomment>
        <translation>無法在匯流排上提供 %1：%2</translation>
    </message>
    <message>
        <source>请给出 --gnome-shell、--krunner 或两者</source>
        <extracomment>On standard error when no desktop was named on the command line.</extracomment>
        <translation>請給出 --gnome-shell、--krunner 或兩者</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <extracomment>On standard error: words on the command line that are no option. %1 is those words.</extracomment>
        <translation>多餘的參數：%1</translation>
    </message>
</context>
<context>
    <name>State</name>
    <message>
        <source>%1 不是本程序的状态文件，保持原样，窗口按默认设置启动</source>
        <translation>%1 不是本程式的狀態檔，保持原樣，視窗以預設設定啟動</translation>
    </message>
    <message>
        <source>状态文件 %1 不完整，窗口按默认设置启动</source>
        <translation>狀態檔 %1 不完整，視窗以預設設定啟動</translation>
    </message>
    <message>
        <source>无法读取状态文件 %1（%2），保持原样，窗口按默认设置启动</source>
        <translation>無法讀取狀態檔 %1（%2），保持原樣，視窗以預設設定啟動</translation>
    </message>
    <message>
        <source>无法保存状态文件 %1（%2），此选择只在本次运行中有效</source>
        <translation>無法儲存狀態檔 %1（%2），此選擇只在這次執行中有效</translation>
    </message>
</context>
<context>
    <name>Website</name>
    <message>
        <source>信息：</source>
        <extracomment>Caption of an information box (&quot;Information:&quot;).</extracomment>
        <translation>訊息：</translation>
    </message>
    <message>
        <source>新版本可能修复一些错误，是否前往官网查看是否有更新？</source>
        <extracomment>The update check: &quot;A new version may fix some errors. Go to the website to see whether there is an update?&quot; Answered Yes or No.</extracomment>
        <translation>新版本可能修正一些錯誤，是否前往官網查看有無更新？</translation>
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
        <translation>1、本程式為作者閒暇時所作；
2、本程式在計算相鄰或相近小數（例如：3.16-3.15）時
   可能會出現錯誤；
3、程式雖可以進行科學運算，但請勿套用多重運算符號，
   作者不保證不會出現錯誤；
4、本程式與Verimo並不完全相同；
5、請勿使用本程式進行資金等重要項目的運算；
6、本程式在計算過程中出現的無限小數進行保留兩位處理
    ，因此結果誤差可能較大；
7、由此程式帶來的一切經濟或其他形式的糾紛，作者不承
   擔任何責任；
8、使用本程式=接受此協議</translation>
    </message>
    <message>
        <source>协议声明</source>
        <extracomment>Caption of the usage agreement&apos;s box (&quot;Agreement&quot;).</extracomment>
        <translation>協議聲明</translation>
    </message>
</context>
</TS>
