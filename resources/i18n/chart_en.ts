<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>SpeedFlowChart</name>
    <message>
        <source>2車道</source>
        <translation>2-Lane</translation>
    </message>
    <message>
        <source>3車道</source>
        <translation>3-Lane</translation>
    </message>
    <message>
        <source>流率</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>路段速率-流率關係與服務水準劃分圖</source>
        <comment>planning</comment>
        <translation>Speed,Flow and LOS Diagram</translation>
    </message>
    <message>
        <source>路段速率-流率關係與服務水準劃分圖</source>
        <comment>operational</comment>
        <translation>Speed, Flow and LOS Diagram</translation>
    </message>
    <message>
        <source>路段速率-流率關係與服務水準劃分圖|路段速率-流率關係與服務水準劃分圖</source>
        <translation>Speed and Flow Diagram</translation>
    </message>
    <message>
        <source>超過容量</source>
        <comment>planning</comment>
        <translation>Over-Capacity</translation>
    </message>
    <message>
        <source>超過容量</source>
        <comment>operational</comment>
        <translation>over-Capacity</translation>
    </message>
    <message>
        <source>檔案開啟發生錯誤！
請關閉視窗後重新開啟！</source>
        <comment>planning</comment>
        <translation>Open File ERROR!
Please re-open frame!</translation>
    </message>
    <message>
        <source>檔案開啟發生錯誤！
請關閉視窗後重新開啟！</source>
        <comment>operational</comment>
        <translation>Open File ERROR!
 Please Re-Open Frame!</translation>
    </message>
</context>
<context>
    <name>WebBrowser</name>
    <message>
        <source>另存新檔</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>網頁 (*.htm;*.html)|*.htm;*.html|網頁封存檔 (*.mht;*.mhtml)|*.mht;*.mhtml</source>
        <translation>Web Page (*.htm;*.html)|*.htm;*.html|Web Archive (*.mht;*.mhtml)|*.mht;*.mhtml</translation>
    </message>
    <message>
        <source>無法儲存檔案：
%1</source>
        <translation>Cannot save the file:
%1</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>網頁沒有完整儲存。</source>
        <translation>The page was not saved completely.</translation>
    </message>
    <message>
        <source>網頁是空的，沒有內容可以輸出；檔案保持原狀。</source>
        <translation>The page is empty: there is nothing to export. The file was left as it was.</translation>
    </message>
    <message>
        <source>網頁無法先存入暫存資料夾 %1：%2</source>
        <translation>The page could not be saved in the temporary folder %1 first: %2</translation>
    </message>
</context>
</TS>
