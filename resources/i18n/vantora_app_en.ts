<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>TMainForm</name>
    <message>
        <source>QRN-Vantora基本路段服務分析</source>
        <translation>QRN-Vantora Analysis</translation>
    </message>
    <message>
        <source>檔案(&amp;F)</source>
        <translation>&amp;File(&amp;F)</translation>
    </message>
    <message>
        <source>開新檔案(&amp;N)</source>
        <translation>New(&amp;N)</translation>
    </message>
    <message>
        <source>開啟舊檔(&amp;O)</source>
        <translation>&amp;Open(&amp;O)</translation>
    </message>
    <message>
        <source>儲存檔案(&amp;S)</source>
        <translation>Save(&amp;S)</translation>
    </message>
    <message>
        <source>另存新檔(&amp;A)</source>
        <translation>Save As(&amp;A)</translation>
    </message>
    <message>
        <source>關閉視窗(&amp;C)</source>
        <translation>Close(&amp;C)</translation>
    </message>
    <message>
        <source>關閉以開啟的分析專案</source>
        <translation>Close File</translation>
    </message>
    <message>
        <source>輸出到檔案...</source>
        <translation>Export To......</translation>
    </message>
    <message>
        <source>預覽列印</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>列印(&amp;P)...</source>
        <translation>Print(&amp;P)</translation>
    </message>
    <message>
        <source>|列印分析專案結果</source>
        <translation>Print Report</translation>
    </message>
    <message>
        <source>案例比較</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>離開(&amp;E)</source>
        <translation>Exit(&amp;E)</translation>
    </message>
    <message>
        <source>編輯(&amp;E)</source>
        <translation>Edit(&amp;E)</translation>
    </message>
    <message>
        <source>復原(&amp;U)</source>
        <translation>Undo(&amp;U)</translation>
    </message>
    <message>
        <source>|復原修改內容</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>剪下(&amp;T)</source>
        <translation>Cut(&amp;T)</translation>
    </message>
    <message>
        <source>|剪下</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>複製(&amp;C)</source>
        <translation>Copy(&amp;C)</translation>
    </message>
    <message>
        <source>|複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>貼上(&amp;P)</source>
        <translation>Paste(&amp;P)</translation>
    </message>
    <message>
        <source>|貼上</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>檢視(&amp;V)</source>
        <translation>View(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;工具列</source>
        <translation>&amp;ToolBar</translation>
    </message>
    <message>
        <source>&amp;狀態列</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>檔案瀏覽視窗(&amp;B)</source>
        <translation>File Browse(&amp;B)</translation>
    </message>
    <message>
        <source>視窗(&amp;W)</source>
        <translation>Window(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;依標題排列</source>
        <translation>&amp;Tile Arrange</translation>
    </message>
    <message>
        <source>&amp;水平排列</source>
        <translation>&amp;Tile Horizontally</translation>
    </message>
    <message>
        <source>&amp;垂直排列</source>
        <translation>&amp;Tile Vertically</translation>
    </message>
    <message>
        <source>&amp;排列顯示</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;並列顯示</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>開新檔案|開啟一個新的分析專案</source>
        <translation>Creative New File</translation>
    </message>
    <message>
        <source>開啟舊檔|開啟已存檔的分析專案</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>存檔|儲存分析專案數值與結果</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>剪下|剪下</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>複製|複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>貼上|貼上</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>依標題排列|依標題垂直排列</source>
        <translation>Tile Arrange</translation>
    </message>
    <message>
        <source>並排顯示|並排顯示</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>視窗陳列|視窗陳列</source>
        <translation>Window Arrange</translation>
    </message>
    <message>
        <source>列印|列印分析報表</source>
        <translation>Print Report</translation>
    </message>
    <message>
        <source>開啟我的電腦|瀏覽我的電腦或開啟網頁</source>
        <translation>File Browser</translation>
    </message>
    <message>
        <source>復原|復原</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>前一頁|前一頁</source>
        <translation>Pre-Page</translation>
    </message>
    <message>
        <source>後一頁|後一頁</source>
        <translation>Next-Page</translation>
    </message>
    <message>
        <source>停止載入|停止載入</source>
        <translation>Stop Loading</translation>
    </message>
    <message>
        <source>重新整理|重新整理</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>IE首頁|IE首頁</source>
        <translation>IE</translation>
    </message>
    <message>
        <source>搜尋|搜尋</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>網址列|網址列</source>
        <translation>Web address</translation>
    </message>
    <message>
        <source>檔案格式錯誤，無法開啟</source>
        <translation>Can&apos;t find file or File is unknown type!</translation>
    </message>
    <message>
        <source>錯誤訊息視窗</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>檔案不存在，無法開啟</source>
        <translation>File doesn&apos;t exist!Can&apos;t open file.</translation>
    </message>
    <message>
        <source>檔案已經開啟！</source>
        <translation>File is open!</translation>
    </message>
    <message>
        <source>警告訊息視窗</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>暫存資料夾 %1 不是您自己的資料夾（可能是符號連結），其中的檔案均未刪除。</source>
        <translation>The temporary folder %1 is not a folder of your own (it may be a symbolic link). Nothing in it was deleted.</translation>
    </message>
    <message>
        <source>無法開啟檔案搜尋：找不到可以開啟資料夾的檔案管理員。</source>
        <translation>The file search cannot be opened: no file manager is installed to open the folder.</translation>
    </message>
    <message>
        <source>本次執行的報表改存於 %1。</source>
        <translation>Reports of this run are kept in %1 instead.</translation>
    </message>
</context>
<context>
    <name>TStartForm</name>
    <message>
        <source>Vantora服務分析</source>
        <translation>QRN-Vantora Analysis</translation>
    </message>
    <message>
        <source>開啟新專案</source>
        <translation>Creative New Project</translation>
    </message>
    <message>
        <source>開啟舊專案</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>瀏覽檔案...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>無法使用防止重複執行的鎖定檔 %1：%2。程式仍會啟動，但無法防止同時執行第二個。</source>
        <translation>Can&apos;t use the lock file %1 that keeps the program from running twice: %2. The program still starts, but cannot keep a second copy from running at the same time.</translation>
    </message>
    <message>
        <source>本程式已經在執行（程序識別碼 %1），但執行中的程式沒有回應，無法切換到它的視窗。請稍候再試；若它一直沒有回應，請先結束該程序，再啟動本程式。</source>
        <translation>The program is already running (process ID %1), but the running copy did not answer, so its window cannot be brought to the front. Try again in a moment; if it still does not answer, end that process, then start the program again.</translation>
    </message>
    <message>
        <source>無法建立</source>
        <translation>it cannot be created</translation>
    </message>
    <message>
        <source>不是一般檔案（可能是資料夾、連結或管道）</source>
        <translation>it is not a regular file (it may be a folder, a link or a pipe)</translation>
    </message>
    <message>
        <source>不是本程式的鎖定檔</source>
        <translation>it is not a lock file of this program</translation>
    </message>
</context>
</TS>
